// The window's place survives a quit; a damaged window.json is ignored with a
// reason rather than opening a window nobody can see.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/WindowState.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

// Saves a window state, loads it back field by field, then overwrites the same file with broken
// texts that Load has to refuse.
TEST(WindowStateTest, KeptAcrossStartsAndBrokenFilesAreIgnored) {
  const fs::path dir = fs::temp_directory_path() / "skybolt-window-state";
  // A file left by an aborted run would spoil the first-start check.
  fs::remove_all(dir);
  const fs::path file = dir / "config" / "window.json";
  std::string problem;
  EXPECT_FALSE(WindowState::Load(file, problem));
  EXPECT_EQ(problem, "") << "no file is a first start";

  WindowState kept{120, -40, 700, 1240, true};
  // The `config` folder does not exist yet, so Save has to create it.
  ASSERT_TRUE(kept.Save(file, problem)) << problem;
  std::optional<WindowState> back = WindowState::Load(file, problem);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->x, 120);
  EXPECT_EQ(back->y, -40);
  EXPECT_EQ(back->width, 700);
  EXPECT_EQ(back->height, 1240);
  EXPECT_TRUE(back->fullscreen);

  // The last three are JSON objects with one fault each: no `fullscreen`, a width of 0, `x` as a
  // string.
  for (const char* broken : {"", "garbage", "[1, 2]", R"({"x": 1, "y": 2, "width": 700, "height": 1240})",
                             R"({"x": 1, "y": 2, "width": 0, "height": 1240, "fullscreen": false})",
                             R"({"x": "1", "y": 2, "width": 700, "height": 1240, "fullscreen": false})"}) {
    SCOPED_TRACE(broken);
    // The temporary stream closes at the semicolon, so Load sees the whole text.
    std::ofstream(file) << broken;
    EXPECT_FALSE(WindowState::Load(file, problem));
    EXPECT_NE(problem.find("window.json: not a window state"), std::string::npos) << problem;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace rt
