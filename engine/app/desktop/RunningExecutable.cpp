/*
 * Finds the program's own path through Linux's /proc link, or an empty path on failure.
 */
#include <system_error>

#include "engine/app/AssetsLocator.h"

namespace rt {

namespace fs = std::filesystem;

fs::path AssetsLocator::RunningExecutable() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe;
}

}  // namespace rt
