#include "game/weapons/BulletPowerUp.h"

namespace skybolt {

void BulletPowerUp::OnTriggerEnter(rt::Collider& other) { LeaveAtLowerBoundary(other.gameObject()); }

}  // namespace skybolt
