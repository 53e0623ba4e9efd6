#pragma once
// ShieldPowerUp: makes the shield button usable when the jet touches it; the
// shield itself starts when the player presses the button.
#include "game/weapons/PowerUpBase.h"

namespace skybolt {

class ShieldPowerUp : public PowerUpBase {
 public:
  void OnTriggerEnter(rt::Collider& other) override;

 protected:
  void Start() override { PowerUpBase::Start(); }
};

}  // namespace skybolt
