#pragma once
// RocketPowerUp: one more rocket in stock when the jet touches it. Carrying the
// tag "rocket_powerup" as well would count it twice.
#include "game/weapons/PowerUpBase.h"

namespace skybolt {

class RocketPowerUp : public PowerUpBase {
 public:
  void OnTriggerEnter(rt::Collider& other) override;

 protected:
  void Start() override { PowerUpBase::Start(); }
};

}  // namespace skybolt
