/*
 * Pushes a falling body every frame and handles two contacts: the jet, which ends the game, and
 * the lower boundary, which removes the ball. Hitting the jet does not destroy the ball here.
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
#include "game/gameplay/PlayerController.h"

namespace skybolt {

void FireBallTranslate::Awake() { rigidBody = GetComponent<rt::Rigidbody>(); }

void FireBallTranslate::Update() {
  rt::Rigidbody* body = rigidBody.Get();
  rt::PhysicsWorld* physics = rt::PhysicsWorld::Current();
  // The force is the world's gravity vector times the multiplier, so 0 adds nothing and 2 adds
  // twice that vector.
  if (body && physics) body->AddForce(physics->gravity * gravitySpeed);
}

void FireBallTranslate::OnTriggerEnter(rt::Collider& other) {
  if (!other.gameObject().CompareTag(Constants::jetFighterTag) || PlayerController::isPlayerRevive) return;
  GameManager* gm = GameManager::gameManagerInstance();
  if (!gm) return;
  // Scheduled alerts are cancelled before the game-over call, while the jet's object is still at
  // hand to pass on.
  if (AlertFireBallManager* alerts = gm->GetAlertFireBallManager()) alerts->CancelTheAllInvoke();
  gm->JetDestroyedGameOver(&other.gameObject());
}

void FireBallTranslate::OnTriggerExit(rt::Collider& other) {
  // Tested on exit rather than entry, so the ball passes right through the boundary before it
  // goes.
  if (other.gameObject().CompareTag(Constants::lowerBoundaryColliderTag)) rt::Destroy(gameObject());
}

// Runs however the ball is destroyed, so the gate does not depend on it reaching the boundary.
void FireBallTranslate::OnDestroy() { AlertFireBallManager::fireBallEnable = true; }

void FireBallTranslate::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("rigidBody", rigidBody);
  f.Field("gravitySpeed", gravitySpeed);
}

}  // namespace skybolt
