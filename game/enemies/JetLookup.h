#pragma once
// Hazards find the jet by its tag when they start, to keep its controller.
#include "engine/core/World.h"
#include "game/core/Constants.h"
#include "game/gameplay/PlayerController.h"

namespace skybolt {

inline PlayerController* FindJetController() {
  rt::GameObject* jet = rt::FindWithTag(Constants::jetFighterTag);
  return jet ? jet->GetComponent<PlayerController>() : nullptr;
}

}  // namespace skybolt
