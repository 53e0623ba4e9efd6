/*
 * One call registers the Autopilot type under its name, then adds its driver command and
 * expression.
 */
#include "game/autopilot/AutopilotTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/AutopilotWords.h"

namespace skybolt {

void RegisterAutopilotTypes() {
  rt::TypeRegistry::Register<Autopilot>("Autopilot");
  AutopilotWords::Add();
}

}  // namespace skybolt
