/*
 * Looks the jet up by tag; the result is null without a tagged object or its JetFighter component.
 */
#include "game/jet/JetFighter.h"

#include "engine/core/World.h"
#include "game/core/Constants.h"

namespace skybolt {

JetFighter* JetFighter::Find() {
  rt::GameObject* jet = rt::FindWithTag(Constants::jetFighterTag);
  return jet ? jet->GetComponent<JetFighter>() : nullptr;
}

}  // namespace skybolt
