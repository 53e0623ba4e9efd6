#pragma once
// WindowState: where the window was, how big, and whether fullscreen, kept in
// window.json in the config folder between starts. A missing file is a first
// start; a broken one is ignored (with one warning naming it) and rewritten at
// the next quit. The size is the windowed one, also when the game quit in
// fullscreen, so leaving fullscreen later gives the player's window back.
#include <filesystem>
#include <optional>
#include <string>

namespace rt {

struct WindowState {
  int x = 0, y = 0;
  int width = 540, height = 960;
  bool fullscreen = false;

  // Returns nothing when there is no usable file; `problem` says why if it is broken.
  static std::optional<WindowState> Load(const std::filesystem::path& file, std::string& problem);
  // Returns false with `problem` set when the file cannot be written.
  bool Save(const std::filesystem::path& file, std::string& problem) const;
};

}  // namespace rt
