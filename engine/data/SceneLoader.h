#pragma once
// Scene files: {"scene": name, "buildIndex": N, "objects": [...]}, under
// <assets>/scenes. The App builds its build list with Discover and installs Load
// as the SceneManager's loader.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"

namespace rt {

class SceneLoader {
 public:
  // Reads every *.json in `scenesDir` for its name and build index, ordered by
  // index. Broken or clashing files are left out and described in `errors`.
  // A missing folder is an empty list.
  static std::vector<SceneInfo> Discover(const std::filesystem::path& scenesDir,
                                         std::vector<std::string>& errors);
  // Creates the scene's objects in the current World: all objects and components
  // first, then every field (so "#id" reaches any object of the file), then Awake
  // and OnEnable root by root in file order. Nothing is created when the data is
  // broken; `error` names the file, the JSON pointer and the reason.
  static bool Load(const SceneInfo& scene, std::string& error);
};

// The App's entry points. DiscoverScenes reads "scene" and "buildIndex" of every
// <scenesDir>/*.json; a missing folder is an empty list; a broken file or a
// repeated index or name sets `error` (one line per problem).
std::vector<SceneInfo> DiscoverScenes(const std::filesystem::path& scenesDir, std::string& error);
inline bool LoadSceneFile(const SceneInfo& scene, std::string& error) {
  return SceneLoader::Load(scene, error);
}

}  // namespace rt
