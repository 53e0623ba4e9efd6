/*
 * Looks the run's controller up by object name; null without the object or its JetRun component.
 */
#include "game/jet/JetRun.h"

#include "engine/core/World.h"
#include "game/core/Constants.h"

namespace skybolt {

JetRun* JetRun::Find() {
  rt::GameObject* controller = rt::Find(Constants::gameControllerName_GO);
  return controller ? controller->GetComponent<JetRun>() : nullptr;
}

}  // namespace skybolt
