/*
 * Applies the beam's damage in endless mode and makes the drops for its kills. Enter and stay
 * contacts both run through Burn, which filters by mode and tag and hands the enemy to
 * ShotTargets::Hit; a true result leads to the drops. OnDestroy reports the beam's end to the
 * group parent found in Start.
 */
#include "game/weapons/LaserScript.h"

#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/physics/Collider.h"
#include "game/core/GameManager.h"
#include "game/effects/ParentStoreChildCount.h"
#include "game/weapons/PowerUpManager.h"
#include "game/weapons/ShotTargets.h"

namespace skybolt {

void LaserScript::Start() {
  parentStoreChildCount = gameObject().GetComponentInParent<ParentStoreChildCount>();
}

void LaserScript::OnTriggerEnter(rt::Collider& other) { Burn(other.gameObject()); }

// Every physics step inside the beam burns again.
void LaserScript::OnTriggerStay(rt::Collider& other) { Burn(other.gameObject()); }

// The level enemies recognise the beam themselves.
void LaserScript::Burn(rt::GameObject& x) {
  // Without a GameManager nothing burns. One enter call followed by 10 stay calls makes 11 hits,
  // each with detectionValue.
  GameManager* gm = GameManager::gameManagerInstance();
  if (gm && gm->gameMode == GAME_MODE::ENDLESS_MODE && ShotTargets::IsShootableEnemy(x))
    EnemyIsTriggered(x, x.tag());
}

void LaserScript::EnemyIsTriggered(rt::GameObject& enemy, std::string_view tag) {
  if (ShotTargets::Hit(enemy, tag, detectionValue, gameObject())) InstantiateCoinAndPowerups(gameObject());
}

// Unlike a bullet the beam rolls on every kill.
void LaserScript::InstantiateCoinAndPowerups(rt::GameObject& target) {
  PowerUpManager* drops = ShotTargets::Drops();
  if (!drops) return;
  // Both drops appear at the position of the beam object, not the enemy's.
  drops->PowerUpRandomMethod(&target.transform());
  drops->InstantiateTheCoin(&target.transform());
}

void LaserScript::OnDestroy() {
  if (ParentStoreChildCount* parent = parentStoreChildCount.Get()) parent->DestroyTheParent();
}

void LaserScript::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("parentStoreChildCount", parentStoreChildCount);
  f.Field("detectionValue", detectionValue);
}

}  // namespace skybolt
