#pragma once
// BulletPowerUp: a pickup whose effect is the dispatcher's row for its tag (gun
// modes, the laser, and in this game's data also the wingmen, the magnet and the
// rocket); it only leaves at the lower boundary itself.
#include "game/weapons/PowerUpBase.h"

namespace skybolt {

class BulletPowerUp : public PowerUpBase {
 public:
  void OnTriggerEnter(rt::Collider& other) override;

 protected:
  void Start() override { PowerUpBase::Start(); }
};

}  // namespace skybolt
