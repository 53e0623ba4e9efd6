#pragma once
// Options for a bare test App: headless, seeded, no start scene, and its data,
// settings and log under this test process's own temporary folder (see
// TestMain.cpp), never the player's real folders.
#include <filesystem>

#include "engine/app/App.h"

namespace skytest {

inline rt::AppOptions BareAppOptions() {
  rt::AppOptions o;
  o.headless = true;
  o.seed = 1;
  o.startScene = -1;
  o.dataDir = std::filesystem::temp_directory_path() / "skybolt-app";
  return o;
}

}  // namespace skytest
