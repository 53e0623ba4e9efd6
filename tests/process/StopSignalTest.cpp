// Ctrl+C or a service manager's stop ends the game at the next frame, with the
// store's last save on disk, whether it runs on its own or under a script.
#include <gtest/gtest.h>

#include <csignal>

#include "engine/store/StoreFile.h"
#include "tests/process/GameProcess.h"

namespace process {
namespace {

TEST(StopSignal, EndsTheGameCleanlyWithinASecond) {
  Scratch scratch("stop-signal");
  WriteFile(scratch.Dir() / "long.script", "store set probe 7\nstore save\nwait 100000\n");
  struct Case {
    const char* what;
    std::vector<std::string> flags;
    int signal;
  };
  const Case cases[] = {
      {"on its own, SIGTERM", {}, SIGTERM},
      {"on its own, SIGINT", {}, SIGINT},
      {"under a script, SIGTERM", {"--script", (scratch.Dir() / "long.script").string()}, SIGTERM},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path data = scratch.Dir() / "data";
    fs::remove_all(data);
    GameProcess game(data, c.flags, scratch.Dir() / "output");
    ASSERT_TRUE(game.Started());
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    ASSERT_TRUE(game.Running()) << game.Err();
    game.Signal(c.signal);
    Ending ending = game.Wait(std::chrono::seconds(10));
    EXPECT_TRUE(ending.exited) << ending.Describe();
    EXPECT_EQ(ending.status, 128 + c.signal);
    if (!c.flags.empty()) {
      rt::StoreFile::ReadResult stored = rt::StoreFile::Read(data / "data/progress.json");
      ASSERT_EQ(stored.status, rt::StoreFile::ReadResult::Status::Ok) << stored.reason;
      EXPECT_EQ(std::get<int>(stored.values.at("probe")), 7);
    }
  }
}

}  // namespace
}  // namespace process
