#pragma once
// Where the game binary finds its data (scenes, templates, sprites, sounds):
//  1. the folder named by --assets DIR (or $SKYBOLT_ASSETS): tests and mods;
//  2. `assets/` next to the executable: the build tree (CMake links it there)
//     or a copied, portable game;
//  3. `../share/skybolt/assets` from the executable: an installed game.
// A folder counts only when it holds scenes (`scenes/*.json`); a named folder
// that is missing or holds none is an error, never a silent fall-back, so a
// mistyped or half-copied folder does not open an empty black window.
#include <filesystem>
#include <string>

namespace rt {

struct AssetsSearch {
  std::filesystem::path folder;  // empty when `error` says why
  std::string error;
};

class AssetsLocator {
 public:
  // `named`: the folder the player or a test named, or empty.
  static AssetsSearch Find(const std::filesystem::path& named, const std::filesystem::path& executable);
  // This process's executable (/proc/self/exe); empty when the system does not say.
  static std::filesystem::path RunningExecutable();
  static bool HoldsScenes(const std::filesystem::path& folder);
};

}  // namespace rt
