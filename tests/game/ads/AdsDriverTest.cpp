/*
 * Drives the ads through script text, the way a driver run does, and compares the exit status with
 * counters held in C++. RunScript parses the source, runs it on the app of the given AdsRun and
 * hands back the status and the error text. The counters see what a script cannot, such as how
 * often a callback fired.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "AdsGameTestSupport.h"
#include "engine/driver/Driver.h"
#include "engine/driver/ScriptParser.h"

using namespace adsgame;

namespace {

// Runs a driver script against a booted ad object; returns the exit status.
int RunScript(AdsRun& run, const std::string& source, std::string* errors = nullptr) {
  std::vector<rt::ScriptCommand> commands;
  // A source that does not parse fails the test here, and -1 matches neither the 0 nor the 2 that
  // the tests expect.
  if (auto error = rt::ScriptParser::Parse(source, commands)) {
    ADD_FAILURE() << "line " << error->line << ": " << error->message;
    return -1;
  }
  std::ostringstream out, err;
  rt::Driver driver(run.app, out, err, "ads.script");
  int status = driver.Run(commands);
  if (errors) *errors = err.str();
  return status;
}

TEST(AdsDriver, ARewardedAdWatchedThroughTheDriverWords) {
  AdsRun run;
  ASSERT_TRUE(run.app.Start());
  run.Boot();
  int rewards = 0, noAds = 0;
  run.manager->SetAdmobRewardOnRewardedAd([&] { ++rewards; });
  run.manager->SetNoAdmobRewardedAdAvailable([&] { ++noAds; });
  std::string errors;
  // A callback needs a frame to arrive, hence the `frames 1` after each ad step. The second `ads
  // reward` comes while the ad is still open, so it tests the once-only rule and not a missing ad.
  // The last line waits for the replacement requested by the close.
  int status = RunScript(run, R"(
expect ads loaded == {"interstitial": true, "rewarded": true, "appopen": true}
expect ads banner == "hidden"
call ad_manager AdManager.ShowAdmobBannerAd_AdManager
expect ads banner == "shown"
call ad_manager AdManager.ShowAdmobRewardedAd_AdManager
frames 1
expect ads shown == "rewarded"
ads reward
frames 1
ads reward
ads close
frames 1
expect ads shown == null
expect get GoogleAdMobController.rewardedRequestBool == false
until ads loaded rewarded == true 1
)",
                         &errors);
  EXPECT_EQ(status, 0) << errors;
  EXPECT_EQ(rewards, 1) << "a second `ads reward` grants nothing more";
  EXPECT_EQ(noAds, 0);
}

TEST(AdsDriver, FillAndShowFailureSwitches) {
  AdsRun run;
  ASSERT_TRUE(run.app.Start());
  run.Boot();
  int noAds = 0;
  run.manager->SetNoAdmobRewardedAdAvailable([&] { ++noAds; });
  std::string errors;
  // The failed show uses up the loaded ad, so the later requests start from an empty slot: with
  // fill off it stays empty, with fill on it is filled again.
  int status = RunScript(run, R"(
ads showfail on
call ad_manager AdManager.ShowAdmobRewardedAd_AdManager
frames 1
expect ads shown == null
expect get GoogleAdMobController.oneTimeRewardOnFailedShow == true
ads showfail off
ads fill off
call ad_manager GoogleAdMobController.RequestAndLoadRewardedAd
wait 1
expect ads loaded rewarded == false
ads fill on
call ad_manager GoogleAdMobController.RequestAndLoadRewardedAd
wait 1
expect ads loaded rewarded == true
)",
                         &errors);
  EXPECT_EQ(status, 0) << errors;
  // The one call comes from the retry after the failed show; the request that found no fill
  // reports nothing to the screen.
  EXPECT_EQ(noAds, 1);
}

TEST(AdsDriver, WordsThatCannotRunEndTheScriptWithStatusTwo) {
  const char* scripts[] = {"ads reward",   "ads close", "ads fill maybe",
                           "ads showfail", "ads dance", "print ads nothing"};
  // Every script gets a new run, so none can depend on what the one before it left behind.
  for (const char* script : scripts) {
    AdsRun run;
    ASSERT_TRUE(run.app.Start());
    std::string errors;
    EXPECT_EQ(RunScript(run, script, &errors), 2) << script;
    EXPECT_NE(errors.find("ads"), std::string::npos) << script << ": " << errors;
  }
}

}  // namespace
