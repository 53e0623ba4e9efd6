#pragma once
// GameManager: the game state that lives for the whole run of the app (chosen
// jet, coins, distances, mode and level, the two switches, the continue offer,
// jet ownership) plus three shared services: manager lookup by fixed object
// name, the fatal-hit decision and the network check.
//
// One instance (rt::SingleInstance): the first one built becomes
// gameManagerInstance() and survives scene loads; a later one removes itself
// and, unlike the other single instances, its object.
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/World.h"
#include "game/core/Constants.h"
#include "game/core/GAME_MODE.h"
#include "game/core/SoundManager.h"

namespace skybolt {

class AlertFireBallManager;
class BulletManager;
class EnemyManager;
class ExplosionManager;
class PowerUpManager;
class RocketManager;
class GameContoller;
class PlayerController;

class GameManager : public rt::Behaviour {
 public:
  static GameManager* gameManagerInstance() { return instance_.Get(); }

  int currentPlayerIndex = 0;
  int earnedCoins = 0;
  int distanaceInMeter = 0;
  int highestDistanceInMeter = 0;
  int rocketCount = 0;
  int currentLevel = 0;
  bool isAudioActive = false;
  bool deviceVibration = false;
  bool isGameInitialize = false;
  bool canPlayerRestore = true;
  bool gamePause = false;
  GAME_MODE gameMode = GAME_MODE::ENDLESS_MODE;
  rt::Ref<rt::GameObject> currentPlayerObject;
  std::vector<int> playerDataArraylist;
  rt::Ref<GameContoller> gm_gameContoller;

  void Awake() override;
  void Reflect(rt::Fields& fields) override;
  static void ReflectStatics(rt::Fields& fields);
  static void ResetStatics() { instance_.Reset(); }

  // 1 when the jet at `index` (0 is jet 1) is owned, 0 when locked. An index
  // outside the list reads as locked and is logged.
  int GetArrayListSingleValue(int index) const;
  // Inserts `value` at `index`; entries from there on move one place back, and
  // index == size appends. An index outside 0..size is logged and ignored.
  void SetArrayListSingleValue(int index, int value);

  // Each lookup searches the running scene again by the manager's fixed object
  // name: nothing is cached, so a call made after a scene change finds the new
  // scene's manager (nullptr when the scene has none). The managers' classes
  // live in the folders above this one; a caller includes the manager's header
  // to use it, and may ask for a class the manager derives from instead.
  template <class T = AlertFireBallManager>
  T* GetAlertFireBallManager() const {
    return FindManager<T>(Constants::alertFireballManagerName_GO);
  }
  template <class T = BulletManager>
  T* GetBulletManager() const {
    return FindManager<T>(Constants::bulletManagerName_GO);
  }
  template <class T = EnemyManager>
  T* GetEnemyManager() const {
    return FindManager<T>(Constants::enemyManagerName_GO);
  }
  template <class T = ExplosionManager>
  T* GetExplosionManager() const {
    return FindManager<T>(Constants::explosionManagerName_GO);
  }
  template <class T = PowerUpManager>
  T* GetPowerUpManager() const {
    return FindManager<T>(Constants::powerUpManagerName_GO);
  }
  template <class T = RocketManager>
  T* GetRocketManager() const {
    return FindManager<T>(Constants::rocketManagerName_GO);
  }
  template <class T = GameContoller>
  T* GetGameContoller() const {
    return FindManager<T>(Constants::gameControllerName_GO);
  }
  // gm_gameContoller as a class the run's controller derives from.
  template <class T>
  T* GameContollerAs() const {
    return dynamic_cast<T*>(rt::HandleTable::Resolve(gm_gameContoller.GetHandle()));
  }

  // The fatal-hit decision for the jet `otherObject`: vibrate, then the first
  // fatal hit of a scene opens the continue offer (PlayerDeactive), any later
  // one ends the run (PlayerDestroyed). An object without a jet is left alone.
  template <class Jet = PlayerController>
  void JetDestroyedGameOver(rt::GameObject* otherObject) {
    SoundManager::PlayDeviceVibration();
    Jet* jet = otherObject ? otherObject->GetComponent<Jet>() : nullptr;
    if (!jet) return;
    if (canPlayerRestore)
      jet->PlayerDeactive();
    else
      jet->PlayerDestroyed();
  }

  // True when the device reaches the internet by carrier data or a local network.
  bool NetworkConencted() const;

 private:
  template <class T>
  static T* FindManager(std::string_view objectName) {
    rt::GameObject* manager = rt::Find(objectName);
    return manager ? manager->GetComponent<T>() : nullptr;
  }
  static inline rt::SingleInstance<GameManager> instance_;
};

}  // namespace skybolt
