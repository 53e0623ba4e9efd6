/*
 * Settles which folder the game data is loaded from. A named folder is either accepted or refused
 * with a message; without one, two places relative to the executable are tried in order, and both
 * paths use the same test for scene files.
 */
#include "engine/app/AssetsLocator.h"

#include <fmt/format.h>

#include <array>
#include <system_error>

namespace rt {

namespace fs = std::filesystem;

bool AssetsLocator::HoldsScenes(const fs::path& folder) {
  std::error_code ec;
  // With the error code overloads, a missing or unreadable folder ends the loop and gives false
  // instead of throwing.
  for (fs::directory_iterator it(folder / "scenes", ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".json") return true;
  return false;
}

AssetsSearch AssetsLocator::Find(const fs::path& named, const fs::path& executable) {
  std::error_code ec;
  if (!named.empty()) {
    if (!fs::is_directory(named, ec))
      return {{}, fmt::format("the assets folder {} does not exist", named.string())};
    if (!HoldsScenes(named))
      return {{}, fmt::format("the assets folder {} holds no game data (no scenes/*.json)", named.string())};
    return {named, ""};
  }
  if (executable.empty())
    return {{}, "cannot tell where the game is installed; name its data with --assets DIR"};
  const fs::path bin = executable.parent_path();
  // The first match wins. For /usr/bin/skybolt these are /usr/bin/assets and, once normalised,
  // /usr/share/skybolt/assets.
  const std::array candidates = {bin / "assets",
                                 (bin / ".." / "share" / "skybolt" / "assets").lexically_normal()};
  for (const fs::path& folder : candidates)
    if (HoldsScenes(folder)) return {folder, ""};
  return {
      {},
      fmt::format("no game data found (looked for scenes in {} and {}); name the folder with --assets DIR",
                  candidates[0].string(), candidates[1].string())};
}

}  // namespace rt
