/*
 * Passes whatever enters the trigger to the inherited lower-boundary check.
 */
#include "game/weapons/BulletPowerUp.h"

#include "engine/physics/Collider.h"

namespace skybolt {

void BulletPowerUp::OnTriggerEnter(rt::Collider& other) { LeaveAtLowerBoundary(other.gameObject()); }

}  // namespace skybolt
