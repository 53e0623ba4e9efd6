// The program's entry on bad input: every way of pointing it at nothing usable
// ends at once with status 2 and a message naming what was wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Main.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

int RunCapturingErrors(std::vector<std::string> args, std::string& errors) {
  args.insert(args.begin(), "skybolt");
  std::vector<char*> argv;
  argv.reserve(args.size());
  for (std::string& a : args) argv.push_back(a.data());
  ::testing::internal::CaptureStderr();
  int status = RunMain(static_cast<int>(argv.size()), argv.data(), nullptr);
  errors = ::testing::internal::GetCapturedStderr();
  return status;
}

TEST(MainTest, UnusableScriptsAndDataFoldersEndWithStatus2) {
  const fs::path source = SKYBOLT_SOURCE_DIR;
  const fs::path data = fs::temp_directory_path() / "skybolt-main-test";
  // Should a run get past its check, the script of the data cases ends it at once.
  const std::string quick = (source / "tests/e2e/assets_missing.script").string();
  const std::string assets = (source / "assets").string();
  struct Case {
    std::string assets, script;
    std::string error;
  };
  const Case cases[] = {
      {assets, (source / "tests/e2e").string(), "tests/e2e: is a folder, not a script"},
      {assets, (source / "tests/e2e/none.script").string(), "none.script: cannot read the script"},
      {(data / "nowhere").string(), quick,
       "the assets folder " + (data / "nowhere").string() + " does not exist"},
      {(source / "tests/data/sprites").string(), quick, "holds no game data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    std::string errors;
    EXPECT_EQ(
        RunCapturingErrors(
            {"--headless", "--data-dir", data.string(), "--assets", c.assets, "--script", c.script}, errors),
        2);
    EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
  }
  fs::remove_all(data);
}

}  // namespace
}  // namespace rt
