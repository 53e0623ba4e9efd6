/*
 * Lets driver scripts set and read three static flags of Autopilot. Command picks the flag from
 * the words and has ParseSwitch write it; the expression reads all three back as JSON, so a script
 * can check what its commands left set.
 */
#include "game/autopilot/AutopilotWords.h"

#include <string>
#include <vector>

#include "engine/driver/DriverExtensions.h"
#include "game/autopilot/Autopilot.h"

namespace skybolt {

namespace {
using Args = std::vector<std::string>;

// "yes"/"no" (or "on"/"off" for the first word) into `value`; false if neither.
bool ParseSwitch(const std::string& word, const char* yes, const char* no, bool& value) {
  // Returns before writing, so a misspelt word leaves the flag as it was.
  if (word != yes && word != no) return false;
  value = word == yes;
  return true;
}

void Command(rt::DriverContext& ctx, const Args& args) {
  // Stays false for any other word count or first word, so one Fail covers every bad form.
  bool ok = false;
  if (args.size() == 1)
    ok = ParseSwitch(args[0], "on", "off", Autopilot::engaged);
  else if (args.size() == 2 && args[0] == "continue")
    ok = ParseSwitch(args[1], "yes", "no", Autopilot::takeContinue);
  else if (args.size() == 2 && args[0] == "replay")
    ok = ParseSwitch(args[1], "yes", "no", Autopilot::replay);
  if (!ok) ctx.Fail(2, "autopilot needs on, off, continue yes|no or replay yes|no");
}
}  // namespace

void AutopilotWords::Add() {
  rt::DriverExtensions::AddCommand("autopilot", Command);
  rt::DriverExtensions::AddExpression("autopilot", [](rt::DriverContext&, const Args&) {
    return nlohmann::json{{"engaged", Autopilot::engaged},
                          {"continue", Autopilot::takeContinue},
                          {"replay", Autopilot::replay}};
  });
}

}  // namespace skybolt
