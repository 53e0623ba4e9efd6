// The test pilot finishes levels, bosses included: it goes after the enemies
// that remain. It used to park beside the last ones when they held still (or
// beside a HUD button under them), and these seeds never got past level 1.
#include <gtest/gtest.h>

#include "tests/process/GameProcess.h"

namespace process {
namespace {

constexpr const char* kLevels =
    "network off\nframes 1\n"
    "store set gameplaytutorial 2\nstore set PrivacyPolicyOneTime 2\nstore set mainmenututorial 2\n"
    "until scene == {\"name\": \"main_menu\", \"index\": 1} 12\n"
    "autopilot on\nautopilot replay yes\n"
    "load selection\nframes 1\ntap LevelModeSelected\nframes 1\ntap level_1\nframes 2\n"
    // Three levels and their bosses in ten minutes of game time.
    "until store levelUnlocked >= 4 600\n";

TEST(AutopilotLevels, ClearsLevelsAndTheirBosses) {
  Scratch scratch("autopilot-levels");
  WriteFile(scratch.Dir() / "levels.script", kLevels);
  for (int seed : {2, 10, 16}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const fs::path data = scratch.Dir() / ("data" + std::to_string(seed));
    GameProcess game(data, {"--script", (scratch.Dir() / "levels.script").string()}, scratch.Dir() / "output",
                     seed);
    ASSERT_TRUE(game.Started());
    Ending ending = game.Wait(std::chrono::seconds(120));
    EXPECT_EQ(ending.Describe(), "exit status 0") << game.Err();
  }
}

}  // namespace
}  // namespace process
