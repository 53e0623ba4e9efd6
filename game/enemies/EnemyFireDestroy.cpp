#include "game/enemies/EnemyFireDestroy.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/physics/Collider.h"
#include "game/core/Constants.h"
#include "game/effects/CameraShake.h"
#include "game/enemies/JetLookup.h"

namespace skybolt {

void EnemyFireDestroy::Start() { playerController = FindJetController(); }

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
  JetHit hit{.fatal = PlayerController::IsFatalHit(1), .shakeCamera = false};
  switch (PlayerController::ApplyJetHitRule(jet, hit)) {
    case JetHitOutcome::HeartLost:
    case JetHitOutcome::Shielded:
      CameraShake::start = true;  // the shot flies on; the new shield makes it harmless
      break;
    case JetHitOutcome::Fatal:
      rt::Destroy(gameObject());
      PlayerController::playerHealth = 3;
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
