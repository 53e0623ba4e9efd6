/*
 * Sorts each contact: the lower boundary ends the handler, a jet gets its shield button, anything
 * else is ignored.
 */
#include "game/weapons/ShieldPowerUp.h"

#include "engine/physics/Collider.h"
#include "game/jet/JetFighter.h"

namespace skybolt {

void ShieldPowerUp::OnTriggerEnter(rt::Collider& other) {
  if (LeaveAtLowerBoundary(other.gameObject())) return;
  if (JetFighter* jet = JetTouched(other.gameObject())) {
    jet->ActiveShieldBtn();
    Collected();
  }
}

}  // namespace skybolt
