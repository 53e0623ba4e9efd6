#include "engine/app/AssetsLocator.h"

namespace rt {

// The page's file system holds the game at its root: the preloaded data is
// /assets, next to this "executable", so the game starts with no paths given.
std::filesystem::path AssetsLocator::RunningExecutable() { return "/skybolt"; }

}  // namespace rt
