/*
 * Moves a coin and settles how it ends. Awake collects its body and sound, Start notes the jet,
 * and Update applies the extra fall and the magnet pull, which can both act in one frame. A
 * contact with the jet plays the sound, counts and saves; the lower boundary just removes the
 * coin.
 */
#include "game/weapons/CoinTranslate.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerPrefManager.h"
#include "game/jet/JetFighter.h"
#include "game/jet/JetRun.h"
#include "game/jet/JetState.h"
#include "game/weapons/DetachedSound.h"

namespace skybolt {

void CoinTranslate::Awake() {
  rigidBody = gameObject().GetComponent<rt::Rigidbody>();
  audioSource = gameObject().GetComponent<rt::AudioSource>();
}

// A coin made while the jet is down never learns it, so a later magnet leaves it.
void CoinTranslate::Start() {
  GameManager* gm = GameManager::gameManagerInstance();
  if (JetState::active && gm) currentPlayerPos = gm->currentPlayerObject;
}

void CoinTranslate::Update() {
  if (rt::Rigidbody* body = rigidBody.Get()) {
    rt::PhysicsWorld* physics = rt::PhysicsWorld::Current();
    rt::Vec3 gravity = physics ? physics->gravity : rt::Vec3{0, -9.81f, 0};
    // The mass factor turns an acceleration into a force, so heavy and light coins gain the same
    // extra fall: with addForce 0.5, mass 2 and gravity -9.81 the force is -9.81, an added -4.905
    // per second squared.
    body->AddForce(gravity * (addForce * body->mass));
  }
  rt::GameObject* jet = currentPlayerPos.Get();
  if (JetState::magnetOn && JetState::active && jet) {
    rt::Transform& coin = gameObject().transform();
    // Both positions are local, so the pull points at the jet only while their parent frames
    // match. At speed 5 a 0.02 s frame moves the coin at most 0.1 units.
    coin.SetLocalPosition(rt::MoveTowards(coin.localPosition(), jet->transform().localPosition(),
                                          moveTowardSpeed * rt::Time::deltaTime));
  }
}

void CoinTranslate::OnTriggerEnter(rt::Collider& other) {
  rt::GameObject& x = other.gameObject();
  if (x.CompareTag(Constants::jetFighterTag)) {
    DetachedSound::PlayFrom(audioSource.Get());
    GameManager* gm = GameManager::gameManagerInstance();
    if (gm) {
      if (JetRun* run = gm->GameContollerAs<JetRun>()) run->AddCoins();
    }
    // Saved after AddCoins, so the new coin is counted first.
    if (PlayerPrefManager* prefs = PlayerPrefManager::Instance()) prefs->SaveCoinDistanceToPlayerPrefs();
    rt::Destroy(gameObject());
  } else if (x.CompareTag(Constants::lowerBoundaryColliderTag)) {
    rt::Destroy(gameObject());
  }
}

void CoinTranslate::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("moveTowardSpeed", moveTowardSpeed);
  f.Field("addForce", addForce);
  f.Field("rigidBody", rigidBody);
  f.Field("audioSource", audioSource);
  f.Field("currentPlayerPos", currentPlayerPos);
}

}  // namespace skybolt
