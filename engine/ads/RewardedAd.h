#pragma once
// A full-screen ad that grants a reward once it has played for the watch time.
#include "engine/ads/FullScreenAd.h"

namespace rt {

class RewardedAd : public FullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::optional<LoadAdError>)>;
  static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback) {
    LoadAs<RewardedAd>(AdFormat::Rewarded, adUnitId, request, std::move(callback));
  }
  // `onReward` runs on the main loop when the player has earned the reward; closing
  // the ad earlier never calls it.
  void Show(std::function<void(const Reward&)> onReward) { ShowWithReward(std::move(onReward)); }

 private:
  friend class FullScreenAd;
  explicit RewardedAd(std::string adUnitId) : FullScreenAd(AdFormat::Rewarded, std::move(adUnitId)) {}
};

}  // namespace rt
