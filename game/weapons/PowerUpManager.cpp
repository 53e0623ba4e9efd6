/*
 * Maps a pickup's tag to one effect and creates the drops of a kill. PowerUpTriggered picks the
 * effect and then removes the pickup with its sound; the speed effects also set the global time
 * scale and schedule the return to normal. Drops take another path, from the roll or the coin call
 * to InitializeTheObject. The gun, jet, rocket and background references may be empty, and that
 * part of the effect is then skipped.
 */
#include "game/weapons/PowerUpManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "game/core/Constants.h"
#include "game/effects/MoveBackground.h"
#include "game/jet/JetFighter.h"
#include "game/weapons/BulletManager.h"
#include "game/weapons/DetachedSound.h"
#include "game/weapons/RocketManager.h"

namespace skybolt {

JetFighter* PowerUpManager::GetPlayerController() const { return playerController.Get(); }
void PowerUpManager::SetPlayerController(JetFighter* controller) { playerController = controller; }

void PowerUpManager::PowerUpTriggered(const std::string& tag, rt::GameObject* object) {
  if (tag.empty()) return;
  BulletManager* gun = bulletManagerObject.Get();
  JetFighter* jet = playerController.Get();
  // Stays true for a known tag even when the gun, jet or rocket reference is empty, so the pickup
  // is still removed, though without effect.
  bool handled = true;
  if (tag == Constants::bullet3xPowerUpTag) {
    if (gun) gun->ActiveBullet3X();
  } else if (tag == Constants::bullet5xPowerUpTag) {
    if (gun) gun->ActiveBullet5X();
  } else if (tag == Constants::bullet7xPowerUpTag) {
    if (gun) gun->ActiveBullet7X();
  } else if (tag == Constants::bullet10xPowerUpTag) {
    if (gun) gun->ActiveBullet10X();
  } else if (tag == Constants::laserPowerTag) {
    if (gun) gun->LaserBullet();
  } else if (tag == Constants::magnetPowerUpTag) {
    if (jet) jet->ActiveMagneticField();
  } else if (tag == Constants::singleJetPowerUpTag) {
    if (jet) jet->ActiveSmallSingleJet();
  } else if (tag == Constants::doubleJetPowerUpTag) {
    if (jet) jet->ActiveBothSmallSingleJet();
  } else if (tag == Constants::speedUpPowerUpTag) {
    GameSpeedUpMethod();
  } else if (tag == Constants::speedDownPowerUpTag) {
    GameSpeedDownMethod();
  } else if (tag == Constants::rocketPowerUpTag) {
    if (RocketManager* rockets = rocketManager.Get()) rockets->IncrementInRocketMissile();
  } else {
    handled = false;
  }
  if (handled) DestroyAndPlayAudio(object);
}

void PowerUpManager::DestroyAndPlayAudio(rt::GameObject* object) {
  if (!object) return;
  // The clip is handed over before the Destroy because its source belongs to this object.
  DetachedSound::PlayFrom(object->GetComponent<rt::AudioSource>());
  rt::Destroy(object);
}

void PowerUpManager::GameSpeedUpMethod() {
  // The scale is set, not multiplied: a slow-down picked up during a speed-up gives 0.7, not 0.84.
  rt::Time::timeScale = kSpeedUpScale;
  if (MoveBackground* background = moveBackground.Get()) background->BackgroundSpeedUp();
  CallInvokingMethod();
}

void PowerUpManager::GameSpeedDownMethod() {
  rt::Time::timeScale = kSpeedDownScale;
  if (MoveBackground* background = moveBackground.Get()) background->BackgroundSpeedDown();
  CallInvokingMethod();
}

// A second speed change restarts the delay from its own pickup.
void PowerUpManager::CallInvokingMethod() {
  if (IsInvoking()) CancelInvoke("NormalizeTheGameSpeedMethod");
  // The upper bound is exclusive for whole numbers, so the delay is 5 or 6 seconds.
  Invoke("NormalizeTheGameSpeedMethod", static_cast<float>(rt::Random::Range(5, 7)));
}

void PowerUpManager::NormalizeTheGameSpeedMethod() {
  if (MoveBackground* background = moveBackground.Get()) background->BackgroundNormalSpeed();
  rt::Time::timeScale = 1;
}

// Drops only the pending return; the time scale and the background keep their current speed.
void PowerUpManager::CancelNormalSpeedInvoke() { CancelInvoke("NormalizeTheGameSpeedMethod"); }

void PowerUpManager::PowerUpRandomMethod(rt::Transform* target) {
  int a = rt::Random::Range(0, kPowerUpRollRange);
  // The roll covers 21 numbers whatever the list holds: with 10 entries a roll of 15 ends here,
  // and something drops in 10/21 times 1/2 of the rolls, about 24%.
  if (a >= static_cast<int>(powerUpList.size())) return;
  if (rt::Random::Range(0, 2) != 0) return;
  InitializeTheObject(powerUpList[static_cast<size_t>(a)], target);
}

void PowerUpManager::InstantiateTheCoin(rt::Transform* target) { InitializeTheObject(coinObject, target); }

void PowerUpManager::InitializeTheObject(const rt::Template& objectTemplate, rt::Transform* target) {
  if (!target) return;
  rt::Vec3 at = target->position();
  // Only x and y come from the target; z is the shared constant, so the target's depth does not
  // carry over.
  rt::Instantiate(objectTemplate, {at.x, at.y, Constants::Z_AxisValue});
}

void PowerUpManager::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("coinObject", coinObject);
  f.Field("playerController", playerController);
  f.Field("bulletManagerObject", bulletManagerObject);
  f.Field("rocketManager", rocketManager);
  f.Field("moveBackground", moveBackground);
  f.Field("powerUpList", powerUpList);
  f.Operation("CancelNormalSpeedInvoke", &PowerUpManager::CancelNormalSpeedInvoke);
  f.Operation("GameSpeedUpMethod", &PowerUpManager::GameSpeedUpMethod);
  f.Operation("GameSpeedDownMethod", &PowerUpManager::GameSpeedDownMethod);
  // Spelled as in the Invoke and CancelInvoke calls above; a rename has to change them together.
  f.Operation("NormalizeTheGameSpeedMethod", &PowerUpManager::NormalizeTheGameSpeedMethod);
  f.Operation("CallInvokingMethod", &PowerUpManager::CallInvokingMethod);
}

}  // namespace skybolt
