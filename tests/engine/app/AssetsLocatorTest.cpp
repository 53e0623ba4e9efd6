// Where the game binary finds its data: a named folder, next to the executable,
// or where it is installed; and a clear error, never an empty game, otherwise.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/app/AssetsLocator.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

class AssetsLocatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("assets-locator-" + std::to_string(::getpid()));
    fs::remove_all(root_);
  }
  void TearDown() override { fs::remove_all(root_); }
  // A data folder under the test root; with a scene unless `empty`.
  fs::path Data(const std::string& where, bool empty = false) {
    fs::path folder = root_ / where;
    fs::create_directories(folder / "scenes");
    if (!empty) std::ofstream(folder / "scenes" / "splash.json") << "{}";
    return folder;
  }
  fs::path root_;
};

TEST_F(AssetsLocatorTest, FindsTheNamedFolderThenTheOneNextToTheGameThenTheInstalledOne) {
  struct Case {
    const char* what;
    const char* named;                                  // under the root; nullptr: none named
    std::vector<std::pair<const char*, bool>> folders;  // made first: path, empty
    const char* expected;                               // found folder under the root; nullptr: an error
    const char* error;                                  // a phrase of the error
  };
  const Case cases[] = {
      {"named", "mod", {{"mod", false}, {"bin/assets", false}}, "mod", ""},
      {"named but missing", "nowhere", {{"bin/assets", false}}, nullptr, "nowhere does not exist"},
      {"named but empty", "mod", {{"mod", true}, {"bin/assets", false}}, nullptr, "holds no game data"},
      {"next to the executable",
       nullptr,
       {{"bin/assets", false}, {"share/skybolt/assets", false}},
       "bin/assets",
       ""},
      {"installed", nullptr, {{"share/skybolt/assets", false}}, "share/skybolt/assets", ""},
      {"empty copy next to an installed game",
       nullptr,
       {{"bin/assets", true}, {"share/skybolt/assets", false}},
       "share/skybolt/assets",
       ""},
      {"none anywhere", nullptr, {{"bin/assets", true}}, nullptr, "--assets DIR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(root_);
    fs::create_directories(root_ / "bin");
    for (auto [where, empty] : c.folders) Data(where, empty);
    AssetsSearch found =
        AssetsLocator::Find(c.named ? root_ / c.named : fs::path(), root_ / "bin" / "skybolt");
    if (c.expected) {
      EXPECT_EQ(found.folder, root_ / c.expected);
      EXPECT_EQ(found.error, "");
    } else {
      EXPECT_TRUE(found.folder.empty());
      EXPECT_NE(found.error.find(c.error), std::string::npos) << found.error;
    }
  }
}

TEST_F(AssetsLocatorTest, TheRunningExecutableIsKnown) {
  fs::path exe = AssetsLocator::RunningExecutable();
  EXPECT_TRUE(fs::is_regular_file(exe)) << exe;
}

}  // namespace
}  // namespace rt
