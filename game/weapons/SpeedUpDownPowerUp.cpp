#include "game/weapons/SpeedUpDownPowerUp.h"

namespace skybolt {

void SpeedUpDownPowerUp::OnTriggerEnter(rt::Collider& other) { LeaveAtLowerBoundary(other.gameObject()); }

}  // namespace skybolt
