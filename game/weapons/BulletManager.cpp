/*
 * Fires the player's gun from a repeating timer and swaps it for a laser beam for a while. The
 * counter picks the fireList entry to spawn, and isBulletActive gates each shot. Gun pickups go
 * through SwitchGun, which stops the old timer before starting a new one; the laser stops the
 * timer, spawns one beam, and a delayed routine brings the gun back.
 */
#include "game/weapons/BulletManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "game/core/Constants.h"
#include "game/core/PlayerPrefManager.h"
#include "game/jet/JetFighter.h"
#include "game/jet/JetState.h"

namespace skybolt {

// The counter is reflected with the statics rather than per object, so it is reset here to keep an
// earlier fire mode from carrying over.
void BulletManager::Awake() { counter = 0; }

void BulletManager::Start() {
  // On the very first run the gameplay tutorial is still pending: the
  // controller's TutorialEnd starts the gun instead.
  PlayerPrefManager* prefs = PlayerPrefManager::Instance();
  // Without a preference manager the gun is not started here either.
  if (prefs && prefs->GetGamePlayTutorialInPlayerPrefs() == 2) InitBulletManager();
}

void BulletManager::InitBulletManager() {
  InvokeRepeating("BulletInvokeRepeating", kFirstShotDelay, kNormalInterval);
}

void BulletManager::BulletInvokeRepeating() {
  // A skipped shot leaves the timer running, so fire resumes by itself once both flags are true
  // again.
  if (!isBulletActive || !JetState::active) return;
  rt::Transform* jet = currentJetTransform.Get();
  if (!jet) return;  // no jet has registered in this scene
  // The negative test comes before the cast, which would turn -1 into a huge index.
  if (counter < 0 || static_cast<size_t>(counter) >= fireList.size()) {
    rt::Error("BulletManager: fire mode {} has no entry in fireList ({} entries)", counter, fireList.size());
    return;
  }
  rt::Vec3 at = jet->position();
  rt::Instantiate(fireList[static_cast<size_t>(counter)], {at.x, at.y + 1, Constants::Z_AxisValue});
}

// Each pickup selects a fireList entry, 0 to 3; only entry 0 fires at the rapid interval.
void BulletManager::ActiveBullet3X() { SwitchGun(0, kRapidInterval); }
void BulletManager::ActiveBullet5X() { SwitchGun(1, kNormalInterval); }
void BulletManager::ActiveBullet7X() { SwitchGun(2, kNormalInterval); }
void BulletManager::ActiveBullet10X() { SwitchGun(3, kNormalInterval); }

// Gun pickups are lost while the laser burns.
void BulletManager::SwitchGun(int mode, float interval) {
  if (LaserExists()) return;
  // Must come before the lines below: it clears isBulletActive, and it ends the old timer, which
  // would otherwise keep firing alongside the new one.
  CancelTheBulletInvoke();
  counter = mode;
  isBulletActive = true;
  InvokeRepeating("BulletInvokeRepeating", kFirstShotDelay, interval);
}

// A beam already being destroyed counts as gone, even while the reference still reaches it.
bool BulletManager::LaserExists() const {
  rt::GameObject* beam = laser.Get();
  return beam && !beam->IsDestroying();
}

void BulletManager::LaserBullet() {
  if (LaserExists()) rt::Destroy(laser.Get());
  CancelTheBulletInvoke();
  // Set after the timer is cancelled, so the laser entry is spawned once by LaserFiring and not as
  // repeated shots.
  counter = kLaserCounter;
  isBulletActive = true;
  LaserFiring();
}

void BulletManager::LaserFiring() {
  rt::Transform* jet = currentJetTransform.Get();
  if (!jet || fireList.size() <= static_cast<size_t>(kLaserCounter)) {
    rt::Error("BulletManager: the laser needs a jet and fireList entry {} ({} entries)", kLaserCounter,
              fireList.size());
    return;
  }
  // The beam starts ahead of the jet: a jet at x 2, y -3 puts it at x 2.08, y 4. Parenting keeps
  // that world position, and the beam then moves with the jet.
  rt::Vec3 at = jet->position();
  rt::GameObject* beam = rt::Instantiate(fireList[static_cast<size_t>(kLaserCounter)],
                                         {at.x + 0.08f, at.y + 7, Constants::Z_AxisValue});
  laser = beam;
  if (beam) beam->transform().SetParent(jet, /*worldPositionStays=*/true);
  StartRoutine(DestroyLaserAfterDelay());
}

// Earlier sequences keep running when a new laser starts: the first one ends
// whichever beam is current 8 s after its own pickup.
rt::Routine BulletManager::DestroyLaserAfterDelay() {
  co_await rt::WaitForSeconds{kLaserSeconds};
  if (LaserExists()) rt::Destroy(laser.Get());
  CancelTheBulletInvoke();
  // The gun comes back on entry 1 at the normal interval, whichever mode was active before the
  // laser.
  counter = 1;
  isBulletActive = true;
  InvokeRepeating("BulletInvokeRepeating", kFirstShotDelay, kNormalInterval);
}

// Stops all fire, beam included, and leaves isBulletActive false, so callers that start a new
// weapon set it to true afterwards.
void BulletManager::CancelTheBulletInvoke() {
  isBulletActive = false;
  if (LaserExists()) rt::Destroy(laser.Get());
  if (IsInvoking("BulletInvokeRepeating")) CancelInvoke("BulletInvokeRepeating");
}

void BulletManager::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("fireList", fireList);
  f.Field("isBulletActive", isBulletActive);
  // Reads and writes the same flag as the isBulletActive field above, under a second name.
  f.Property<bool>(
      "IsBulletActive", [this] { return isBulletActive; }, [this](const bool& v) { isBulletActive = v; });
  f.Field("laser", laser);
  f.Field("currentJetTransform", currentJetTransform);
  f.Field("Bossposition", Bossposition);
  f.Field("projectileTemplate", projectileTemplate);
  f.Operation("InitBulletManager", &BulletManager::InitBulletManager);
  f.Operation("ActiveBullet3X", &BulletManager::ActiveBullet3X);
  f.Operation("ActiveBullet5X", &BulletManager::ActiveBullet5X);
  f.Operation("ActiveBullet7X", &BulletManager::ActiveBullet7X);
  f.Operation("ActiveBullet10X", &BulletManager::ActiveBullet10X);
  f.Operation("LaserBullet", &BulletManager::LaserBullet);
  f.Operation("CancelTheBulletInvoke", &BulletManager::CancelTheBulletInvoke);
  f.Operation("BulletInvokeRepeating", &BulletManager::BulletInvokeRepeating);
  f.Operation("LaserFiring", &BulletManager::LaserFiring);
  f.Operation("DestroyLaserAfterDelay", &BulletManager::DestroyLaserAfterDelay);
}

void BulletManager::ReflectStatics(rt::Fields& f) { f.Field("counter", counter); }

}  // namespace skybolt
