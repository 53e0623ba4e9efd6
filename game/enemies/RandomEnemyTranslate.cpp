/*
 * Moves an enemy down each frame until a trigger contact removes it, with the jet hit rule
 * deciding how a ram ends. Start looks up the formation's counter among the parents, and OnDestroy
 * reports to it.
 */
#include "game/enemies/RandomEnemyTranslate.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/physics/Collider.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/effects/ParentStoreChildCount.h"
#include "game/enemies/ExplosionManager.h"
#include "game/jet/JetFighter.h"
#include "game/jet/JetHitRule.h"

namespace skybolt {

void RandomEnemyTranslate::Start() {
  playerController = JetFighter::Find();
  parentStoreChildCount = GetComponentInParent<ParentStoreChildCount>();
}

void RandomEnemyTranslate::Update() {
  // Scaling by deltaTime keeps the speed independent of the frame rate: a 0.02 s frame moves the
  // enemy 6 * 0.02 = 0.12 units down.
  transform().Translate({0, -static_cast<float>(enemySpeed) * rt::Time::deltaTime, 0});
}

void RandomEnemyTranslate::OnTriggerEnter(rt::Collider& other) {
  rt::GameObject& touched = other.gameObject();
  if (touched.CompareTag(Constants::lowerBoundaryColliderTag)) {
    rt::Destroy(gameObject());
  } else if (touched.CompareTag(Constants::jetFighterTag)) {
    RamTheJet(touched);
  }
}

void RandomEnemyTranslate::RamTheJet(rt::GameObject& jet) {
  switch (ApplyJetHitRule(jet, JetHit{})) {
    case JetHitOutcome::Shielded:
      break;  // the enemy flies on with its damage
    case JetHitOutcome::HeartLost: {
      GameManager* gm = GameManager::gameManagerInstance();
      // The explosion takes its place from this object, so it is made before the object is
      // destroyed; without a manager the enemy still goes, just with no effect.
      if (ExplosionManager* explosions = gm ? gm->GetExplosionManager() : nullptr)
        explosions->SmallExplosion(&gameObject());
      rt::Destroy(gameObject());
      break;
    }
    case JetHitOutcome::Fatal:
      rt::Destroy(gameObject());
      break;
    case JetHitOutcome::Spared:
      break;
  }
}

// Both the boundary and a ram end here, so neither has to tell the formation itself.
void RandomEnemyTranslate::OnDestroy() {
  if (ParentStoreChildCount* parent = parentStoreChildCount.Get()) parent->DestroyTheParent();
}

void RandomEnemyTranslate::Reflect(rt::Fields& f) {
  EnemyBase::Reflect(f);
  f.Field("parentStoreChildCount", parentStoreChildCount);
  // enemySpeed is const, so it is exposed for reading only and data cannot set it.
  f.ReadOnly("enemySpeed", enemySpeed);
  f.Field("playerController", playerController);
}

}  // namespace skybolt
