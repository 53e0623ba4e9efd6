#pragma once
// SpeedUpDownPowerUp: a speed-up or speed-down pickup; the dispatcher applies its tag,
// it only leaves at the lower boundary itself.
#include "game/weapons/PowerUpBase.h"

namespace skybolt {

class SpeedUpDownPowerUp : public PowerUpBase {
 public:
  void OnTriggerEnter(rt::Collider& other) override;

 protected:
  void Start() override { PowerUpBase::Start(); }
};

}  // namespace skybolt
