#pragma once
// The flags of the skybolt binary:
//   --headless  --fps N (60)  --seed N  --data-dir DIR  --offline
//   --script FILE ('-' for standard input)  --fullscreen  --help
// plus --assets DIR (or SKYBOLT_ASSETS), a developer flag that points the app
// at another data folder (the tests' scenes) and is left out of --help.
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
  // Usage errors are written to `err` and give status 2; --help writes to `out`.
  static CommandLineResult Parse(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
};

}  // namespace rt
