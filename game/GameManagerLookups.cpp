// GameManager's manager lookups and fatal-hit decision. They name classes of
// gameplay, weapons and enemies, so they live here at the game's top level
// rather than in game/core, which includes no other game folder.
#include "engine/core/World.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/enemies/AlertFireBallManager.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/ExplosionManager.h"
#include "game/gameplay/GameContoller.h"
#include "game/gameplay/PlayerController.h"
#include "game/weapons/BulletManager.h"
#include "game/weapons/PowerUpManager.h"
#include "game/weapons/RocketManager.h"

namespace skybolt {

namespace {
template <class T>
T* FindManager(std::string_view objectName) {
  rt::GameObject* manager = rt::Find(objectName);
  return manager ? manager->GetComponent<T>() : nullptr;
}
}  // namespace

AlertFireBallManager* GameManager::GetAlertFireBallManager() const {
  return FindManager<AlertFireBallManager>(Constants::alertFireballManagerName_GO);
}
BulletManager* GameManager::GetBulletManager() const {
  return FindManager<BulletManager>(Constants::bulletManagerName_GO);
}
EnemyManager* GameManager::GetEnemyManager() const {
  return FindManager<EnemyManager>(Constants::enemyManagerName_GO);
}
ExplosionManager* GameManager::GetExplosionManager() const {
  return FindManager<ExplosionManager>(Constants::explosionManagerName_GO);
}
PowerUpManager* GameManager::GetPowerUpManager() const {
  return FindManager<PowerUpManager>(Constants::powerUpManagerName_GO);
}
RocketManager* GameManager::GetRocketManager() const {
  return FindManager<RocketManager>(Constants::rocketManagerName_GO);
}
GameContoller* GameManager::GetGameContoller() const {
  return FindManager<GameContoller>(Constants::gameControllerName_GO);
}

void GameManager::JetDestroyedGameOver(rt::GameObject* otherObject) {
  SoundManager::PlayDeviceVibration();
  PlayerController* playerController = otherObject ? otherObject->GetComponent<PlayerController>() : nullptr;
  if (!playerController) return;  // not a jet: nothing to decide
  if (canPlayerRestore)
    playerController->PlayerDeactive();
  else
    playerController->PlayerDestroyed();
}

}  // namespace skybolt
