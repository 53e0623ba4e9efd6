#pragma once
// A full-screen ad shown when the app opens or returns to the foreground.
#include "engine/ads/FullScreenAd.h"

namespace rt {

class AppOpenAd : public FullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd>, std::optional<LoadAdError>)>;
  // House app-open art is portrait; a landscape request still fills with it.
  static void Load(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                   LoadCallback callback) {
    (void)orientation;
    LoadAs<AppOpenAd>(AdFormat::AppOpen, adUnitId, request, std::move(callback));
  }
  void Show() { ShowWithReward(nullptr); }

 private:
  friend class FullScreenAd;
  explicit AppOpenAd(std::string adUnitId) : FullScreenAd(AdFormat::AppOpen, std::move(adUnitId)) {}
};

}  // namespace rt
