/*
 * Turns an enemy's tag into a size and lets that size pick the explosion or spark a shot causes.
 * Hit ties the parts together: the enemy's life counter decides, a kill leads to Explode and a
 * survivor to Spark and FlashHit. The managers are fetched through the game manager at each call
 * and never kept here, so a missing one means no effect.
 */
#include "game/weapons/ShotTargets.h"

#include <vector>

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/ExplosionManager.h"
#include "game/weapons/PowerUpManager.h"

namespace skybolt {

EnemySize ShotTargets::SizeOfTag(std::string_view tag) {
  if (tag == Constants::smallEnemyTag) return EnemySize::Small;
  if (tag == Constants::bigEnemyTag || tag == Constants::bigEnemyOneTag) return EnemySize::Big;
  if (tag == Constants::biggestEnemyTag) return EnemySize::Biggest;
  return EnemySize::None;
}

namespace {
ExplosionManager* SceneExplosions() {
  GameManager* gm = GameManager::gameManagerInstance();
  return gm ? gm->GetExplosionManager() : nullptr;
}
}  // namespace

PowerUpManager* ShotTargets::Drops() {
  GameManager* gm = GameManager::gameManagerInstance();
  return gm ? gm->GetPowerUpManager() : nullptr;
}

bool ShotTargets::Hit(rt::GameObject& enemy, std::string_view tag, int damage, rt::GameObject& shot) {
  EnemyBase* life = enemy.GetComponent<EnemyBase>();
  bool killed = life && life->IsEnemyDestroy(damage);
  EnemySize size = SizeOfTag(tag);
  if (killed) {
    // Explode is handed the enemy after Destroy, so this order relies on the object outliving that
    // call.
    rt::Destroy(enemy);
    Explode(size, enemy);
  } else {
    Spark(size, shot);
    FlashHit(enemy);
  }
  return killed;
}

void ShotTargets::FlashHit(rt::GameObject& enemy) {
  static std::vector<rt::SpriteRenderer*> renderers;  // reused: hits come many a second
  // Drops the last enemy's renderers, which may be gone by now, but keeps the vector's capacity.
  renderers.clear();
  enemy.GetComponentsInChildren<rt::SpriteRenderer>(renderers);
  for (rt::SpriteRenderer* renderer : renderers) renderer->Flash();
}

void ShotTargets::Explode(EnemySize size, rt::GameObject& at) {
  ExplosionManager* explosions = SceneExplosions();
  if (!explosions) return;
  switch (size) {
    case EnemySize::Small:
      explosions->SmallExplosion(&at);
      break;
    case EnemySize::Big:
      explosions->BigExplosion(&at);
      break;
    case EnemySize::Biggest:
      explosions->BiggestExplosion(&at);
      break;
    // Listed so that the switch covers every size and a compiler can warn when a new one is added.
    case EnemySize::None:
      break;
  }
}

void ShotTargets::Spark(EnemySize size, rt::GameObject& at) {
  ExplosionManager* explosions = SceneExplosions();
  if (!explosions) return;
  switch (size) {
    case EnemySize::Small:
      explosions->SmallSpark(&at);
      break;
    case EnemySize::Big:
      explosions->BigSpark(&at);
      break;
    case EnemySize::Biggest:
      explosions->BiggestSpark(&at);
      break;
    case EnemySize::None:
      break;
  }
}

}  // namespace skybolt
