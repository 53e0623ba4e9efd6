#pragma once
// SmallPlayer: a wingman beside the jet. While its object is active it fires a
// single bullet straight up every 0.15 s, and it switches itself off after 15
// to 19 s; every activation starts a fresh lifetime.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Template.h"

namespace skybolt {

class SmallPlayer : public rt::Behaviour {
 public:
  rt::Template smallJetBullet;
  static inline bool isLaserOn = true;  // kept from the class defaults; nothing reads it
  static SmallPlayer* Instance() { return instance_.Get(); }  // nothing sets it

  static constexpr float kFireInterval = 0.15f;
  static constexpr int kMinLifetime = 15;  // seconds, random in [15, 20)
  static constexpr int kMaxLifetimeExclusive = 20;

  void OnDisable() override;
  void Reflect(rt::Fields& fields) override;
  static void ReflectStatics(rt::Fields& fields);
  static void ResetStatics() {
    isLaserOn = true;
    instance_.Reset();
  }

 private:
  void OnEnable() override;
  void SmallBulletInvokeRepeating();
  void DisableThisObject();
  static inline rt::Ref<SmallPlayer> instance_;
};

}  // namespace skybolt
