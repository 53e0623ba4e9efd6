/*
 * Enables the jet's shield button on contact and then collects the pickup; at the lower boundary
 * it is removed without sound.
 */
#include "game/weapons/ShieldPowerUp.h"

#include "engine/physics/Collider.h"
#include "game/gameplay/PlayerController.h"

namespace skybolt {

void ShieldPowerUp::OnTriggerEnter(rt::Collider& other) {
  if (LeaveAtLowerBoundary(other.gameObject())) return;
  if (PlayerController* jet = JetTouched(other.gameObject())) {
    jet->ActiveShieldBtn();
    Collected();
  }
}

}  // namespace skybolt
