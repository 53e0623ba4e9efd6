/*
 * Lets a script read AudioListener::pause as `audio paused`; any other arguments fail the script
 * with status 2 and yield null.
 */
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/driver/DriverExtensions.h"
#include "engine/driver/ModuleWords.h"

namespace rt {

void AddAudioWords() {
  DriverExtensions::AddExpression("audio", [](DriverContext& ctx, const std::vector<std::string>& args) {
    if (args.size() != 1 || args[0] != "paused") {
      ctx.Fail(2, "audio: expected `audio paused`");
      return nlohmann::json();
    }
    return nlohmann::json(AudioListener::pause);
  });
}

}  // namespace rt
