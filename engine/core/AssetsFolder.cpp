/*
 * Holds one process-wide folder path, set from Default() on first use and replaced by Set.
 */
#include "engine/core/AssetsFolder.h"

#include <cstdlib>

namespace rt {

namespace {
std::filesystem::path& Folder() {
  static std::filesystem::path folder = AssetsFolder::Default();
  return folder;
}
}  // namespace

const std::filesystem::path& AssetsFolder::Path() { return Folder(); }

void AssetsFolder::Set(std::filesystem::path folder) { Folder() = std::move(folder); }

std::filesystem::path AssetsFolder::Default() {
  // A variable that is set but empty counts as unset.
  if (const char* v = std::getenv("SKYBOLT_ASSETS"); v && *v) return v;
  return std::filesystem::path(SKYBOLT_SOURCE_DIR) / "assets";
}

}  // namespace rt
