#pragma once
// Settings of the local ad network. Defaults suit play and tests; a settings file
// "ads.json" in the config folder may override any of them.
#include <filesystem>
#include <string>

#include "engine/ads/AdValues.h"

namespace rt {

struct AdTestUnitIds {
  std::string banner = "house-test-banner";
  std::string interstitial = "house-test-interstitial";
  std::string rewarded = "house-test-rewarded";
  std::string appOpen = "house-test-appopen";
  const std::string& For(AdFormat format) const;
};

struct AdSettings {
  float loadLatency = 0.5f;        // seconds of unscaled time from a load request to its answer
  float initLatency = 0.2f;        // seconds of unscaled time until initialisation completes
  float rewardedWatchTime = 5.0f;  // seconds a rewarded ad plays before it grants its reward
  bool fill = true;                // loads succeed (while the device is reachable)
  bool showFail = false;           // full-screen shows fail
  std::string rewardType = "reward";
  double rewardAmount = 1;
  AdTestUnitIds testUnitIds;

  static constexpr const char* kFileName = "ads.json";

  // Reads `file` over the defaults. A missing file gives the defaults; a broken one
  // gives the defaults too and sets `error` to the file and the reason.
  static AdSettings Load(const std::filesystem::path& file, std::string* error = nullptr);
};

}  // namespace rt
