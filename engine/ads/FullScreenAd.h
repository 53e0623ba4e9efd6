#pragma once
// FullScreenAd: what the interstitial, rewarded and app-open ads share. An ad
// object exists only once it has loaded; it can be shown once. The network
// delivers every event from its own update on the main loop.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/AdEvent.h"
#include "engine/ads/AdValues.h"

namespace rt {

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  virtual ~FullScreenAd() = default;
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  AdFormat Format() const { return format_; }
  const std::string& AdUnitId() const { return adUnitId_; }
  // Loaded, not destroyed and not used up by a show (a failed show uses it up too).
  bool IsReady() const { return !used_ && !destroyed_; }
  // Ready, and the screen is free: while another full-screen ad covers it the
  // answer is no, so a caller that asks first keeps its ad for later.
  bool CanShowAd() const;
  // Takes the ad off the screen without a closed event and makes it deliver nothing more.
  void Destroy();
  bool IsDestroyed() const { return destroyed_; }

  AdEvent<> onOpened;
  AdEvent<> onClosed;
  AdEvent<const AdError&> onFailedToShow;
  AdEvent<> onImpression;
  AdEvent<> onClicked;
  AdEvent<const AdValue&> onPaid;

 protected:
  FullScreenAd(AdFormat format, std::string adUnitId) : format_(format), adUnitId_(std::move(adUnitId)) {}
  void ShowWithReward(std::function<void(const Reward&)> onReward);

  // Asks the network for an ad of T's format; the callback gets the ad or the error.
  template <class T>
  static void LoadAs(AdFormat format, const std::string& adUnitId, const AdRequest& request,
                     std::function<void(std::shared_ptr<T>, std::optional<LoadAdError>)> callback);

 private:
  friend class AdNetwork;
  static void RequestLoad(
      AdFormat format, const std::string& adUnitId, const AdRequest& request,
      std::function<std::shared_ptr<FullScreenAd>()> make,
      std::function<void(std::shared_ptr<FullScreenAd>, std::optional<LoadAdError>)> done);
  AdFormat format_;
  std::string adUnitId_;
  bool used_ = false;
  bool destroyed_ = false;
};

template <class T>
void FullScreenAd::LoadAs(AdFormat format, const std::string& adUnitId, const AdRequest& request,
                          std::function<void(std::shared_ptr<T>, std::optional<LoadAdError>)> callback) {
  RequestLoad(
      format, adUnitId, request, [adUnitId] { return std::shared_ptr<FullScreenAd>(new T(adUnitId)); },
      [callback = std::move(callback)](std::shared_ptr<FullScreenAd> ad, std::optional<LoadAdError> error) {
        if (callback) callback(std::static_pointer_cast<T>(std::move(ad)), std::move(error));
      });
}

}  // namespace rt
