// The flags a player types: --version and --help answer and end the program
// with status 0; --help names every flag there is.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"

namespace rt {
namespace {

// Calls the real parser with the program name put in front, as argv[0] would be. Only what went to
// standard output comes back in `out`, replacing its old text; the error stream is captured and
// dropped.
CommandLineResult Parse(std::vector<const char*> args, std::string& out) {
  args.insert(args.begin(), "skybolt");
  std::ostringstream o, e;
  const std::filesystem::path exe = std::filesystem::path(SKYBOLT_SOURCE_DIR) / "build" / "skybolt";
  CommandLineResult r = CommandLine::Parse(static_cast<int>(args.size()), args.data(), o, e, exe);
  out = o.str();
  return r;
}

TEST(CommandLineTest, VersionAndHelpAnswerAndEndWithStatus0) {
  std::string out;
  CommandLineResult version = Parse({"--version"}, out);
  EXPECT_TRUE(version.exitNow);
  EXPECT_EQ(version.exitStatus, 0);
  // Compared whole, so any extra line or a missing newline fails.
  EXPECT_EQ(out, std::string("skybolt ") + CommandLine::Version() + "\n");

  CommandLineResult help = Parse({"--help"}, out);
  EXPECT_TRUE(help.exitNow);
  EXPECT_EQ(help.exitStatus, 0);
  for (const char* flag : {"--headless", "--fps", "--seed", "--data-dir", "--offline", "--script",
                           "--fullscreen", "--reduce-motion", "--autopilot", "--verbose", "--assets",
                           "--screen-fit", "--screen", "--safe-area", "--version", "--help"})
    EXPECT_NE(out.find(flag), std::string::npos) << flag << " is missing from:\n" << out;
  // A player starting it from a terminal learns the controls there too.
  for (const char* control : {"Controls:", "Arrow keys or WASD", "Space", "Shift", "Escape", "How to play"})
    EXPECT_NE(out.find(control), std::string::npos) << control << " is missing from:\n" << out;
}

TEST(CommandLineTest, ReduceMotionAndAutopilotFlagsReachTheOptions) {
  std::string out;
  // Kept in a named string because the argument list holds only its c_str() pointer, which must
  // stay valid through each Parse. Naming the folder also keeps the result from depending on a
  // search for the data.
  const std::string assets = (std::filesystem::path(SKYBOLT_SOURCE_DIR) / "assets").string();
  // The options are copied out of the temporary result, so they can be checked after later parses.
  const AppOptions plain = Parse({"--assets", assets.c_str()}, out).options;
  EXPECT_FALSE(plain.reduceMotion);
  EXPECT_FALSE(plain.autopilot);
  EXPECT_TRUE(Parse({"--reduce-motion", "--assets", assets.c_str()}, out).options.reduceMotion);
  EXPECT_TRUE(Parse({"--autopilot", "--assets", assets.c_str()}, out).options.autopilot);
  EXPECT_FALSE(plain.verbose);
  EXPECT_TRUE(Parse({"--verbose", "--assets", assets.c_str()}, out).options.verbose);
}

TEST(CommandLineTest, ScreenFlagsReachTheOptionsAndBadOnesAreUsageErrors) {
  std::string out;
  const std::string assets = (std::filesystem::path(SKYBOLT_SOURCE_DIR) / "assets").string();
  const AppOptions plain = Parse({"--assets", assets.c_str()}, out).options;
  EXPECT_EQ(plain.screenFit, ScreenFit::Letterbox);
  // Without --screen the width stays 0, which here means that no size was given.
  EXPECT_EQ(plain.screenWidth, 0);
  EXPECT_TRUE(plain.safeArea.IsZero());
  const AppOptions phone = Parse({"--screen-fit", "extend", "--screen", "1170x2532", "--safe-area",
                                  "141,0,102,0", "--assets", assets.c_str()},
                                 out)
                               .options;
  EXPECT_EQ(phone.screenFit, ScreenFit::Extend);
  EXPECT_EQ(phone.screenWidth, 1170);
  EXPECT_EQ(phone.screenHeight, 2532);
  // The four numbers fill the insets in the order typed; the two different non-zero values would
  // show a swap.
  EXPECT_EQ(phone.safeArea, (EdgeInsets{141, 0, 102, 0}));
  // The first entry spells out its type so that the loop's list type can be deduced; the bare
  // braces after it convert to that. The cases are an unknown fit, a size without a height, a zero
  // width, a third dimension, a width too large, three insets instead of four, and a negative
  // inset.
  for (std::vector<const char*> bad : {std::vector<const char*>{"--screen-fit", "stretch"},
                                       {"--screen", "1170"},
                                       {"--screen", "0x100"},
                                       {"--screen", "100x100x3"},
                                       {"--screen", "99999x100"},
                                       {"--safe-area", "1,2,3"},
                                       {"--safe-area", "1,2,3,-4"}}) {
    // A usable data folder is added so that the screen flag is the only thing wrong.
    bad.insert(bad.end(), {"--assets", assets.c_str()});
    CommandLineResult r = Parse(bad, out);
    EXPECT_TRUE(r.exitNow) << bad[0] << " " << bad[1];
    // Status 2 sets a usage error apart from --version and --help, which also exit at once but
    // with 0.
    EXPECT_EQ(r.exitStatus, 2) << bad[0] << " " << bad[1];
  }
}

}  // namespace
}  // namespace rt
