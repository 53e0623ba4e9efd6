/*
 * Checks a contact first against the lower boundary, then against the jet, whose magnet starts
 * before the pickup goes.
 */
#include "game/weapons/MagneticPowerUp.h"

#include "engine/physics/Collider.h"
#include "game/jet/JetFighter.h"

namespace skybolt {

void MagneticPowerUp::OnTriggerEnter(rt::Collider& other) {
  if (LeaveAtLowerBoundary(other.gameObject())) return;
  if (JetFighter* jet = JetTouched(other.gameObject())) {
    jet->ActiveMagneticField();
    Collected();
  }
}

}  // namespace skybolt
