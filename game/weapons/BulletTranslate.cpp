/*
 * Takes a bullet from start to removal. A contact with the upper boundary ends it; in endless mode
 * a shootable enemy goes to ShotTargets::Hit instead, and when that returns true the drops are
 * made at the bullet before it is destroyed. Whichever way it goes, OnDestroy tells the group
 * parent found in Start.
 */
#include "game/weapons/BulletTranslate.h"

#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/physics/Collider.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/effects/ParentStoreChildCount.h"
#include "game/weapons/PowerUpManager.h"
#include "game/weapons/ShotTargets.h"

namespace skybolt {

void BulletTranslate::Start() {
  powerupActive = true;
  translationSpeed = kBulletSpeed;
  parentStoreChildCount = gameObject().GetComponentInParent<ParentStoreChildCount>();
}

void BulletTranslate::OnTriggerEnter(rt::Collider& other) {
  GameManager* gm = GameManager::gameManagerInstance();
  rt::GameObject& x = other.gameObject();
  if (x.CompareTag(Constants::upperBoundaryColliderTag)) {
    rt::Destroy(gameObject());
    return;
  }
  // In the level mode the level enemies judge player shots themselves.
  if (gm && gm->gameMode == GAME_MODE::ENDLESS_MODE && ShotTargets::IsShootableEnemy(x))
    EnemyIsTriggered(x, x.tag());
}

void BulletTranslate::EnemyIsTriggered(rt::GameObject& enemy, std::string_view tag) {
  // Drops come before the Destroy below because they take their position from this bullet's
  // transform.
  if (ShotTargets::Hit(enemy, tag, detectionValue, gameObject())) InstantiateCoinAndPowerups(gameObject());
  rt::Destroy(gameObject());  // a bullet is spent on its first enemy
}

// The drop lands where the killing bullet is, not on the enemy.
void BulletTranslate::InstantiateCoinAndPowerups(rt::GameObject& target) {
  PowerUpManager* drops = ShotTargets::Drops();
  if (!drops) return;
  drops->InstantiateTheCoin(&target.transform());
  if (powerupActive) {
    drops->PowerUpRandomMethod(&target.transform());
    // Cleared whatever the roll gave, so another kill by this bullet makes a coin and starts the
    // pause instead of rolling.
    powerupActive = false;
  } else {
    StartRoutine(EnablePowerUpMethod());
  }
}

rt::Routine BulletTranslate::EnablePowerUpMethod() {
  co_await rt::WaitForSeconds{kPowerUpRollPause};
  powerupActive = true;
}

void BulletTranslate::OnDestroy() {
  // A bullet started outside such a group holds an empty reference and reports to nobody.
  if (ParentStoreChildCount* parent = parentStoreChildCount.Get()) parent->DestroyTheParent();
}

void BulletTranslate::Reflect(rt::Fields& f) {
  TranslateObject::Reflect(f);
  f.Field("parentStoreChildCount", parentStoreChildCount);
  f.Field("detectionValue", detectionValue);
  f.Field("powerupActive", powerupActive);
  f.Field("isCalled", isCalled);
  f.Operation("EnablePowerUpMethod", &BulletTranslate::EnablePowerUpMethod);
}

}  // namespace skybolt
