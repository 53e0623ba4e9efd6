#pragma once
// Registers the autopilot's behaviour with the runtime's type registry and its
// words with the automation driver.

namespace skybolt {

void RegisterAutopilotTypes();

}  // namespace skybolt
