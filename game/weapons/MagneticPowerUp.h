#pragma once
// MagneticPowerUp: switches the jet's magnet on when the jet touches it. Carrying
// the tag "magnet_powerup" as well would switch it on twice.
#include "game/weapons/PowerUpBase.h"

namespace skybolt {

class MagneticPowerUp : public PowerUpBase {
 public:
  void OnTriggerEnter(rt::Collider& other) override;

 protected:
  void Start() override { PowerUpBase::Start(); }
};

}  // namespace skybolt
