#pragma once
// Scene files: discovery of the build list and loading one scene into the World.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"

namespace rt {

// Reads "scene" and "buildIndex" of every <scenesDir>/*.json. A missing folder is
// an empty list; a broken file or a repeated index/name sets `error`.
std::vector<SceneInfo> DiscoverScenes(const std::filesystem::path& scenesDir, std::string& error);

// Creates the scene's objects (Awake/OnEnable run; Starts next frame). On a broken
// file returns false with `error` naming the file, the JSON pointer and the reason.
bool LoadSceneFile(const SceneInfo& scene, std::string& error);

}  // namespace rt
