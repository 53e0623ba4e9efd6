#pragma once
// A full-screen ad the player closes when they like.
#include "engine/ads/FullScreenAd.h"

namespace rt {

class InterstitialAd : public FullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<LoadAdError>)>;
  // The callback runs on the main loop after the load latency, with the ad or an error.
  static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback) {
    LoadAs<InterstitialAd>(AdFormat::Interstitial, adUnitId, request, std::move(callback));
  }
  void Show() { ShowWithReward(nullptr); }

 private:
  friend class FullScreenAd;
  explicit InterstitialAd(std::string adUnitId) : FullScreenAd(AdFormat::Interstitial, std::move(adUnitId)) {}
};

}  // namespace rt
