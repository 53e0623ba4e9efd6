/*
 * Removes the pickup at the lower boundary and ignores every other contact.
 */
#include "game/weapons/SpeedUpDownPowerUp.h"

#include "engine/physics/Collider.h"

namespace skybolt {

void SpeedUpDownPowerUp::OnTriggerEnter(rt::Collider& other) { LeaveAtLowerBoundary(other.gameObject()); }

}  // namespace skybolt
