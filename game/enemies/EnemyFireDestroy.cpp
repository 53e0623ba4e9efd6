/*
 * Turns a shot's trigger contacts into a jet hit or the shot's own removal, choosing by the tag of
 * the object touched; for the jet, ApplyJetHitRule decides and HitTheJet acts only on the outcome
 * it returns.
 */
#include "game/enemies/EnemyFireDestroy.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/physics/Collider.h"
#include "game/core/Constants.h"
#include "game/jet/JetFighter.h"
#include "game/jet/JetHitRule.h"
#include "game/jet/JetState.h"

namespace skybolt {

void EnemyFireDestroy::Start() { playerController = JetFighter::Find(); }

void EnemyFireDestroy::OnTriggerEnter(rt::Collider& other) {
  rt::GameObject& touched = other.gameObject();
  if (touched.CompareTag(Constants::jetFighterTag)) {
    HitTheJet(touched);
  } else if (touched.CompareTag(Constants::lowerBoundaryColliderTag)) {
    rt::Log("enemy fire dead");
    rt::Destroy(gameObject());
  }
}

void EnemyFireDestroy::HitTheJet(rt::GameObject& jet) {
  switch (ApplyJetHitRule(jet, JetHit{})) {
    case JetHitOutcome::HeartLost:
    case JetHitOutcome::Shielded:
      break;  // the shot flies on; the new shield makes it harmless
    case JetHitOutcome::Fatal:
      rt::Destroy(gameObject());
      // The heart count belongs to JetState, not to this shot, so the refill to 3 outlasts the
      // shot.
      JetState::hearts = 3;
      break;
    case JetHitOutcome::Spared:
      break;
  }
}

void EnemyFireDestroy::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("playerController", playerController);
}

}  // namespace skybolt
