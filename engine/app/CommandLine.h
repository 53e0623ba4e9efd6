#pragma once
// The flags of the skybolt binary:
//   --headless  --fps N (60)  --seed N  --data-dir DIR  --offline
//   --script FILE ('-' for standard input)  --fullscreen  --reduce-motion  --autopilot
//   --screen-fit letterbox|extend  --screen WIDTHxHEIGHT  --safe-area T,R,B,L
//   (see engine/render/Screen.h)
//   --version  --help
//   --assets DIR (or SKYBOLT_ASSETS): the game data to load (mods, tests);
//   otherwise it is found from the executable (see AssetsLocator.h).
#include <filesystem>
#include <iosfwd>
#include <string>

#include "engine/app/App.h"

namespace rt {

struct CommandLineResult {
  AppOptions options;
  std::string script;    // empty: no script; "-": standard input
  bool exitNow = false;  // --help, or a usage error already reported
  int exitStatus = 0;
};

class CommandLine {
 public:
  // Usage errors, and game data that cannot be found, are written to `err` and
  // give status 2; --help writes to `out`. `executable` is where the game runs from.
  static CommandLineResult Parse(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                                 const std::filesystem::path& executable);
  // The game's version, as the build names it.
  static const char* Version();
};

}  // namespace rt
