// The window's place survives a quit; a damaged window.json is ignored with a
// reason rather than opening a window nobody can see.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/WindowState.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

TEST(WindowStateTest, KeptAcrossStartsAndBrokenFilesAreIgnored) {
  const fs::path dir = fs::temp_directory_path() / "skybolt-window-state";
  fs::remove_all(dir);
  const fs::path file = dir / "config" / "window.json";
  std::string problem;
  EXPECT_FALSE(WindowState::Load(file, problem));
  EXPECT_EQ(problem, "") << "no file is a first start";

  WindowState kept{120, -40, 700, 1240, true};
  ASSERT_TRUE(kept.Save(file, problem)) << problem;
  std::optional<WindowState> back = WindowState::Load(file, problem);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->x, 120);
  EXPECT_EQ(back->y, -40);
  EXPECT_EQ(back->width, 700);
  EXPECT_EQ(back->height, 1240);
  EXPECT_TRUE(back->fullscreen);

  for (const char* broken :
       {"", "garbage", "[1, 2]", R"({"x": 1, "y": 2, "width": 700, "height": 1240})",
        R"({"x": 1, "y": 2, "width": 0, "height": 1240, "fullscreen": false})",
        R"({"x": "1", "y": 2, "width": 700, "height": 1240, "fullscreen": false})",
        // 2^32 + 960: it must not wrap to a plausible 960.
        R"({"x": 1, "y": 2, "width": 700, "height": 4294968256, "fullscreen": false})",
        R"({"x": -4294967296, "y": 2, "width": 700, "height": 1240, "fullscreen": false})"}) {
    SCOPED_TRACE(broken);
    std::ofstream(file) << broken;
    EXPECT_FALSE(WindowState::Load(file, problem));
    EXPECT_NE(problem.find("window.json: not a window state"), std::string::npos) << problem;
  }
  fs::remove_all(dir);
}

// What is not a file is told with its kind, and the window opens at its default
// place: window placement is not needed to play.
TEST(WindowStateTest, WhatIsNotAFileIsToldAndIgnored) {
  const fs::path dir = fs::temp_directory_path() / "skybolt-window-state-special";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "window.json";
  struct Case {
    const char* what;
    void (*make)(const fs::path&);
    const char* told;
  };
  const Case cases[] = {
      {"pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, "a pipe"},
      {"folder", [](const fs::path& f) { fs::create_directory(f); }, "a folder"},
      {"loop", [](const fs::path& f) { fs::create_symlink(f.filename(), f); }, "a loop of symbolic links"},
      {"zeros", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, "a device"},
      {"link to nothing", [](const fs::path& f) { fs::create_symlink("gone", f); }, "a link to a file that"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(file);
    c.make(file);
    std::string problem;
    EXPECT_FALSE(WindowState::Load(file, problem));
    EXPECT_NE(problem.find(file.string() + ": " + c.told), std::string::npos) << problem;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace rt
