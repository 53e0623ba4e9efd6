/*
 * Runs two timers from OnEnable, a repeating one that creates bullets and a single one that
 * deactivates the object. OnDisable cancels both, so an activation begins with one of each.
 */
#include "game/weapons/SmallPlayer.h"

#include "engine/core/Random.h"
#include "engine/data/Fields.h"
#include "game/core/Constants.h"

namespace skybolt {

void SmallPlayer::OnEnable() {
  // The first delay equals the interval, so the first bullet comes 0.15 s after activation, not at
  // once.
  InvokeRepeating("SmallBulletInvokeRepeating", kFireInterval, kFireInterval);
  Invoke("DisableThisObject", static_cast<float>(rt::Random::Range(kMinLifetime, kMaxLifetimeExclusive)));
}

// The wingman fires whatever the jet's flags and gun mode.
void SmallPlayer::SmallBulletInvokeRepeating() {
  rt::Vec3 at = gameObject().transform().position();
  // The bullet starts half a unit above the wingman: at y 3 it appears at 3.5.
  rt::Instantiate(smallJetBullet, {at.x, at.y + 0.5f, Constants::Z_AxisValue});
}

void SmallPlayer::DisableThisObject() { gameObject().SetActive(false); }

void SmallPlayer::OnDisable() {
  // Timers left running would add a second stream of bullets after reactivation and could end the
  // new lifetime early.
  CancelInvoke("SmallBulletInvokeRepeating");
  CancelInvoke("DisableThisObject");
}

void SmallPlayer::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("smallJetBullet", smallJetBullet);
  f.Operation("SmallBulletInvokeRepeating", &SmallPlayer::SmallBulletInvokeRepeating);
  f.Operation("DisableThisObject", &SmallPlayer::DisableThisObject);
}

void SmallPlayer::ReflectStatics(rt::Fields& f) {
  f.Field("isLaserOn", isLaserOn);
  f.Property<rt::Ref<SmallPlayer>>(
      "Instance", [] { return instance_; }, [](const rt::Ref<SmallPlayer>& v) { instance_ = v; });
}

}  // namespace skybolt
