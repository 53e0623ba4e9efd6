/*
 * Puts the two ad components through the real scene loader and checks both outcomes, a wired
 * object or a refusal. SceneText fills in the JSON, LoadScene writes it to disk and loads it, and
 * the tests then look at the components, the network or the error. Each test builds its AdsRun
 * first, because that registers the component types and creates the app.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "AdsGameTestSupport.h"
#include "engine/ads/BannerView.h"
#include "engine/data/SceneLoader.h"

using namespace adsgame;

namespace {

// The persistent ad object as the splash scene declares it.
const char* const kAdObject = R"({ "scene": "ads_data", "buildIndex": 0, "objects": [
  { "id": "ad_manager", "name": "ad_manager", "components": [
    { "type": "GoogleAdMobController", "isTestAds": %TEST%, "isChild": true, "adPosition": "Top",
      "bannerType": "Standard", "admobAppOpenId": "a", "admobBannerId": "b",
      "admobInterstitialId": "i", "admobRewardedVideoId": "r" },
    { "type": "AdManager", "googleAdMobController": "#ad_manager" } ] } ] })";

// The argument is pasted in as raw JSON, so "false" becomes a boolean and "\"yes\"" with its
// quotes a string. The 6 is the length of %TEST%.
std::string SceneText(const std::string& isTestAds) {
  std::string text = kAdObject;
  text.replace(text.find("%TEST%"), 6, isTestAds);
  return text;
}

bool LoadScene(AdsRun& run, const std::string& text, std::string& error) {
  auto file = run.app.DataDir().parent_path() / "ads_data.json";
  std::filesystem::create_directories(file.parent_path());
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // loader opens the file.
  std::ofstream(file) << text;
  return rt::SceneLoader::Load(rt::SceneInfo{"ads_data", 0, file.string()}, error);
}

TEST(AdObjectData, TheSplashDeclarationWiresTheFacadeToItsController) {
  AdsRun run;
  std::string error;
  ASSERT_TRUE(LoadScene(run, SceneText("false"), error)) << error;
  AdManager* manager = AdManager::Instance();
  ASSERT_NE(manager, nullptr);
  auto* controller = manager->gameObject().GetComponent<GoogleAdMobController>();
  EXPECT_EQ(controller->adPosition, rt::AdPosition::Top);
  EXPECT_EQ(controller->bannerType, BANNER_TYPE::Standard);
  run.RunSeconds(1);
  // The banner is the first format requested, and with isTestAds false its id goes out as the
  // scene wrote it.
  EXPECT_EQ(run.network.Loads().front().adUnitId, "b");
  manager->ShowAdmobBannerAd_AdManager();
  auto banner = run.network.Banner();
  ASSERT_TRUE(banner);
  EXPECT_EQ(banner->Position(), rt::AdPosition::Top);
  EXPECT_EQ(banner->Size(), rt::AdSize::Standard());
  EXPECT_TRUE(manager->gameObject().IsPersistent());
}

TEST(AdObjectData, BrokenFieldsNameTheFileAndThePlace) {
  AdsRun run;
  std::string text = SceneText("\"yes\"");
  std::string error;
  EXPECT_FALSE(LoadScene(run, text, error));
  EXPECT_NE(error.find("ads_data.json"), std::string::npos) << error;
  EXPECT_NE(error.find("isTestAds"), std::string::npos) << error;
  EXPECT_EQ(AdManager::Instance(), nullptr) << "nothing is created from broken data";
}

}  // namespace
