/*
 * Moves a shot at a fixed speed and, on contact with the jet, applies the hit rule on its own
 * terms. The rule deals with the shield and the lost heart by itself. A fatal outcome comes back
 * here to be carried out, because offerContinue is false: the jet and the gun are stopped, the jet
 * is destroyed and the game-over dialog opens. A shot that does not kill keeps flying, as nothing
 * here removes it.
 */
#include "game/levels/EnemyFireLevelOne.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/physics/Collider.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/enemies/ExplosionManager.h"
#include "game/gameplay/GameContoller.h"
#include "game/jet/JetFighter.h"
#include "game/jet/JetHitRule.h"
#include "game/jet/JetState.h"
#include "game/weapons/BulletManager.h"

namespace skybolt {

namespace {
// The shot falls at this speed whatever fireSpeed holds: the field only reports it.
constexpr int kFallSpeed = 6;  // world units per second
}  // namespace

void EnemyFireLevelOne::Start() {
  playerController = JetFighter::Find();
  fireSpeed = kFallSpeed;
  if (GameManager* gm = GameManager::gameManagerInstance())
    if (rt::GameObject* jet = gm->currentPlayerObject.Get()) targetTransform = &jet->transform();
}

// Scaling by deltaTime keeps the speed independent of the frame rate: a frame of 0.02 s moves the
// shot 0.12 units.
void EnemyFireLevelOne::Update() { transform().Translate({0, -kFallSpeed * rt::Time::deltaTime, 0}); }

void EnemyFireLevelOne::OnTriggerEnter(rt::Collider& other) {
  if (other.gameObject().tag() == Constants::jetFighterTag) JetTriggered(other.gameObject());
}

void EnemyFireLevelOne::JetTriggered(rt::GameObject& jet) {
  // The level's shot spares no one in the grace period and ends the run itself: no continue.
  const JetHit hit{.graceSpares = false,
                   .offerContinue = false,
                   .shakeOn = {.shielded = true, .heartLost = true, .fatal = true}};
  if (ApplyJetHitRule(jet, hit) == JetHitOutcome::Fatal) {
    StopTheJet();
    rt::Destroy(jet);
    GameManager* gm = GameManager::gameManagerInstance();
    // Without a game state the jet is still destroyed, but there is no explosion and no dialog.
    if (!gm) return;
    if (ExplosionManager* explosions = gm->GetExplosionManager()) explosions->BigExplosion(&jet);
    if (GameContoller* controller = gm->gm_gameContoller.Get()) controller->GameOverDialog();
  }
}

// Destroying the jet would leave these flags set, because they are static and shared with the
// spawners, the coins and the steering. Hearts, shield and grace period are left as they are.
void EnemyFireLevelOne::StopTheJet() {
  JetState::magnetOn = false;
  JetState::active = false;
  JetState::screenSteering = false;
  GameManager* gm = GameManager::gameManagerInstance();
  if (BulletManager* gun = gm ? gm->GetBulletManager() : nullptr) {
    gun->SetIsBulletActive(false);
    gun->CancelTheBulletInvoke();
  }
}

void EnemyFireLevelOne::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("targetTransform", targetTransform);
  f.Field("fireSpeed", fireSpeed);
  f.Field("playerController", playerController);
}

}  // namespace skybolt
