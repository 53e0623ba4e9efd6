/*
 * Turns the program's arguments into the options an App is built from. Flags with a plain value
 * are bound straight to the options, while the seed, screen fit, screen size, safe area and
 * folders land in locals and are copied over once parsing has succeeded. The game data is located
 * last, and its folder becomes part of the result. Whenever exitNow is set, the text for the user
 * has already been written, so the caller only has to return the status.
 */
#include "engine/app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <filesystem>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "engine/app/AssetsLocator.h"

#ifndef SKYBOLT_VERSION
#define SKYBOLT_VERSION "0.0.0"
#endif

namespace rt {

namespace {
constexpr const char* kScreenSizeProblem = "expected WIDTHxHEIGHT, each 1 to 16384 pixels (e.g. 1170x2532)";

// "1170x2532" -> {1170, 2532}; nothing for anything else.
std::optional<std::pair<int, int>> ParseScreenSize(const std::string& text) {
  // Negative numbers parse as integers and are turned away by the range check at the end; digits
  // too large for an int fail in from_chars itself.
  int width = 0, height = 0;
  const char* end = text.data() + text.size();
  auto [afterWidth, widthError] = std::from_chars(text.data(), end, width);
  // The test against the end has to come before the dereference: for "1170" parsing stops at the
  // end of the text and there is no separator to read.
  if (widthError != std::errc() || afterWidth == end || (*afterWidth != 'x' && *afterWidth != 'X')) return {};
  auto [afterHeight, heightError] = std::from_chars(afterWidth + 1, end, height);
  // The height must use up the rest of the text, so "1170x2532px" is refused.
  if (heightError != std::errc() || afterHeight != end) return {};
  if (width < 1 || height < 1 || width > 16384 || height > 16384) return {};
  return std::pair{width, height};
}

// The controls, for a player who starts the game from a terminal.
constexpr const char* kControls = R"(
Controls:
  Mouse or touch      drag the jet (it fires by itself); press buttons as with a finger
  Arrow keys or WASD  steer the jet; in menus and dialogs, move the gold focus ring
  Space               fire a rocket; in menus, press the focused button (as Enter does)
  Shift               raise the shield, once a shield pickup has made its button usable
  P                   pause and resume
  Tab, Shift+Tab      the next and the previous button
  Escape              back (in the main menu: the quit dialog)
  F11, Alt+Enter      fullscreen on and off
  Game controller     stick or d-pad steer, A rocket, B shield, Start pause, Back back

How to play: the hearts at the top are your lives in a run; a hit costs one and shields
the jet for a few seconds. Fly through coins (they buy jets in the hangar) and power-ups:
more guns, wingmen, the laser, a magnet for coins, rockets, the shield, speed.
A rocket destroys every enemy in its path; the stock is kept between runs.)";
}  // namespace

const char* CommandLine::Version() { return SKYBOLT_VERSION; }

CommandLineResult CommandLine::Parse(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                                     const std::filesystem::path& executable) {
  CommandLineResult result;
  AppOptions& o = result.options;
  // AppOptions starts out headless, so this has to be set before parsing, where --headless can
  // turn it back on.
  o.headless = false;  // the game opens its window unless told otherwise

  CLI::App cli{"Skybolt: a vertically scrolling jet-fighter shooter.", "skybolt"};
  cli.footer(kControls);
  // Held apart from the optional in the options, because 0 is a valid seed and cannot stand for
  // "not given".
  uint64_t seed = 0;
  std::string dataDir, assetsDir;
  cli.add_flag("--headless", o.headless, "Run without a window or audio device, frames of exactly 1/fps");
  cli.add_option("--fps", o.fps, "Frames per second of headless time")
      ->default_val(60)
      ->check(CLI::Range(1, 1000));
  auto* seedOption = cli.add_option("--seed", seed, "Fixed random seed (otherwise time-based)");
  cli.add_option("--data-dir", dataDir, "Keep progress, settings and the log under this folder");
  cli.add_flag("--offline", o.offline, "Report the network as unreachable");
  cli.add_option("--script", result.script, "Run a driver script ('-' reads standard input)");
  cli.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen");
  cli.add_flag("--reduce-motion", o.reduceMotion,
               "No camera shake, screen-filling flashes or fades (also a setting in settings.json)");
  std::string screenFit, screenSize;
  cli.add_option("--screen-fit", screenFit,
                 "How a screen of another shape is filled: letterbox (bars, the default) or extend "
                 "(a taller screen shows more of the playfield, as on a phone)")
      ->check(CLI::IsMember({"letterbox", "extend"}));
  // The check runs while parsing, so a bad size is reported like other usage errors; an empty
  // string from the check means the value is accepted.
  cli.add_option(
         "--screen", screenSize,
         "Screen size WIDTHxHEIGHT in pixels: the headless screen (screenshots) or the first window size")
      ->check(
          [](const std::string& text) { return ParseScreenSize(text) ? std::string() : kScreenSizeProblem; });
  // Takes exactly four values split at commas, such as 132,0,102,0; it stays empty when the flag
  // is absent.
  std::vector<float> safeArea;
  cli.add_option("--safe-area", safeArea,
                 "Safe-area insets TOP,RIGHT,BOTTOM,LEFT in screen pixels, as a phone's notch and "
                 "rounded corners leave them (with --screen-fit extend)")
      ->delimiter(',')
      ->expected(4)
      ->check(CLI::Range(0.0f, 4096.0f));
  cli.add_flag("--autopilot", o.autopilot,
               "A built-in pilot plays the runs through the pointer (benchmarks, soak tests, attract mode)");
  cli.add_flag("--verbose", o.verbose,
               "Also show the game's debug lines on the terminal (they always go to the log file)");
  cli.set_version_flag("--version", std::string("skybolt ") + Version(), "Print the version and exit");
  // The environment variable is used only when the flag is absent. Either way the folder counts as
  // named, so one without scenes is an error and the usual places are not tried.
  cli.add_option("--assets", assetsDir,
                 "Game data folder to load (mods, tests); found next to the game otherwise")
      ->envname("SKYBOLT_ASSETS");

  // The help and version requests derive from ParseError in CLI11, so their handlers must come
  // first; otherwise --help would be reported as a usage error with status 2.
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    out << cli.help();
    result.exitNow = true;
    return result;
  } catch (const CLI::CallForVersion& e) {
    out << e.what() << "\n";
    result.exitNow = true;
    return result;
  } catch (const CLI::ParseError& e) {
    err << "skybolt: " << e.what() << "\n"
        << "Run with --help for the flags.\n";
    result.exitNow = true;
    result.exitStatus = 2;
    return result;
  }
  // Without its data the game would open an empty black window and pass.
  AssetsSearch assets = AssetsLocator::Find(assetsDir, executable);
  // Checked only after parsing, so --help and --version work even where no game data is installed.
  if (!assets.error.empty()) {
    err << "skybolt: " << assets.error << "\n";
    result.exitNow = true;
    result.exitStatus = 2;
    return result;
  }
  // The count tells --seed 0 from no flag; without the flag the optional stays unset and the App
  // seeds from the clock.
  if (seedOption->count() > 0) o.seed = seed;
  if (screenFit == "extend") o.screenFit = ScreenFit::Extend;
  if (safeArea.size() == 4) o.safeArea = {safeArea[0], safeArea[1], safeArea[2], safeArea[3]};
  // Parsed a second time because the check above only validates. Without --screen nothing parses,
  // and both sizes keep their default of 0.
  if (auto size = ParseScreenSize(screenSize)) o.screenWidth = size->first, o.screenHeight = size->second;
  o.dataDir = dataDir;
  o.assetsDir = assets.folder;
  return result;
}

}  // namespace rt
