#pragma once
// The folder the loaders read game data from (scenes, templates, sprites,
// sounds). The App sets it from its options at launch; outside an App it is the
// default: $SKYBOLT_ASSETS, else the source tree's assets/.
#include <filesystem>

namespace rt {

class AssetsFolder {
 public:
  static const std::filesystem::path& Path();
  static void Set(std::filesystem::path folder);
  static void Reset() { Set(Default()); }
  static std::filesystem::path Default();
};

}  // namespace rt
