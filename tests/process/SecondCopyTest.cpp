// Two copies of the game on one data folder would each overwrite the other's
// progress: the second one says the folder is in use and ends with status 2,
// and a copy that was killed leaves the folder free.
#include <gtest/gtest.h>

#include "tests/process/GameProcess.h"

namespace process {
namespace {

TEST(SecondCopy, IsToldTheFolderIsInUseAndAKilledCopyFreesIt) {
  Scratch scratch("second-copy");
  const fs::path data = scratch.Dir() / "data";
  WriteFile(scratch.Dir() / "short.script", "frames 2\n");
  const std::vector<std::string> quick = {"--script", (scratch.Dir() / "short.script").string()};

  GameProcess first(data, {}, scratch.Dir() / "first");
  ASSERT_TRUE(first.Started());
  // Until its first frame, the first copy may not hold the lock yet.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!fs::exists(data / "state/skybolt.log") && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(first.Running()) << first.Err();

  std::string err;
  Ending second = RunGame(data, quick, scratch.Dir() / "second", nullptr, &err);
  EXPECT_EQ(second.Describe(), "exit status 2");
  EXPECT_NE(err.find(data.string() + ": the game's data folder is in use by another copy"), std::string::npos)
      << err;

  first.Kill();
  Ending third = RunGame(data, quick, scratch.Dir() / "third", nullptr, &err);
  EXPECT_EQ(third.Describe(), "exit status 0") << err;
}

}  // namespace
}  // namespace process
