/*
 * Sorts each contact in order, lower boundary first and then the jet, and passes a jet's touch on
 * to the rocket manager.
 */
#include "game/weapons/RocketPowerUp.h"

#include "engine/physics/Collider.h"
#include "game/core/GameManager.h"
#include "game/jet/JetFighter.h"
#include "game/weapons/RocketManager.h"

namespace skybolt {

void RocketPowerUp::OnTriggerEnter(rt::Collider& other) {
  if (LeaveAtLowerBoundary(other.gameObject())) return;
  if (!JetTouched(other.gameObject())) return;
  GameManager* gm = GameManager::gameManagerInstance();
  // Without either manager the stock stays as it is, yet Collected still runs.
  if (RocketManager* rockets = gm ? gm->GetRocketManager() : nullptr) rockets->IncrementInRocketMissile();
  Collected();
}

}  // namespace skybolt
