/*
 * Pushes a rigid body along gravity every frame and turns its contacts into a fatal jet hit or its
 * own removal. A fatal hit also cancels the alert manager's timed calls, reached through
 * GameManager. Removal by whatever route ends in OnDestroy, which sets a flag shared with that
 * manager.
 */
#include "game/enemies/FireBallTranslate.h"

#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/enemies/AlertFireBallManager.h"
#include "game/jet/JetFighter.h"
#include "game/jet/JetHitRule.h"
#include "game/jet/JetState.h"

namespace skybolt {

void FireBallTranslate::Awake() { rigidBody = GetComponent<rt::Rigidbody>(); }

void FireBallTranslate::Update() {
  rt::Rigidbody* body = rigidBody.Get();
  rt::PhysicsWorld* physics = rt::PhysicsWorld::Current();
  if (body && physics) body->AddForce(physics->gravity * gravitySpeed);
}

void FireBallTranslate::OnTriggerEnter(rt::Collider& other) {
  if (!other.gameObject().CompareTag(Constants::jetFighterTag)) return;
  // Fatal at any number of hearts and through the shield; it never shakes.
  const JetHit hit{
      .fatalBelowHealth = JetHit::kAlwaysFatal, .shieldStops = false, .shakeOn = {false, false, false}};
  // Any outcome but Fatal leaves the alerts' timed calls running.
  if (ApplyJetHitRule(other.gameObject(), hit) != JetHitOutcome::Fatal) return;
  GameManager* gm = GameManager::gameManagerInstance();
  if (AlertFireBallManager* alerts = gm ? gm->GetAlertFireBallManager() : nullptr)
    alerts->CancelTheAllInvoke();
}

// Acting on exit rather than on entry lets the ball pass right through the boundary before it is
// removed.
void FireBallTranslate::OnTriggerExit(rt::Collider& other) {
  if (other.gameObject().CompareTag(Constants::lowerBoundaryColliderTag)) rt::Destroy(gameObject());
}

// Setting the flag here, not beside the Destroy call above, also covers a ball destroyed by other
// code.
void FireBallTranslate::OnDestroy() { AlertFireBallManager::fireBallEnable = true; }

void FireBallTranslate::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("rigidBody", rigidBody);
  f.Field("gravitySpeed", gravitySpeed);
}

}  // namespace skybolt
