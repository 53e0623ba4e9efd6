/*
 * Carries loading, showing and destroying for the full-screen formats to the current ad network,
 * which decides the outcome.
 */
#include "engine/ads/FullScreenAd.h"

#include "engine/ads/AdNetwork.h"
#include "engine/core/Log.h"

namespace rt {

void FullScreenAd::RequestLoad(
    AdFormat format, const std::string& adUnitId, const AdRequest& request,
    std::function<std::shared_ptr<FullScreenAd>()> make,
    std::function<void(std::shared_ptr<FullScreenAd>, std::optional<LoadAdError>)> done) {
  AdNetwork* network = AdNetwork::Current();
  // Without a network `done` is never called, so the caller gets neither an ad nor an error.
  if (!network) {
    Warn("ad load for '{}' ignored: no ad network is running", adUnitId);
    return;
  }
  network->RequestLoad(
      format, adUnitId, request,
      [network, make = std::move(make), done = std::move(done)](std::optional<LoadAdError> error) {
        if (error) {
          done(nullptr, std::move(error));
          return;
        }
        // The ad is made only after the load succeeds, and tracked before the caller receives it,
        // so the network already knows it if `done` shows it at once.
        std::shared_ptr<FullScreenAd> ad = make();
        network->Track(ad);
        done(std::move(ad), std::nullopt);
      });
}

bool FullScreenAd::CanShowAd() const {
  AdNetwork* network = AdNetwork::Current();
  return IsReady() && !(network && network->ShownAd());
}

void FullScreenAd::ShowWithReward(std::function<void(const Reward&)> onReward) {
  if (AdNetwork* network = AdNetwork::Current())
    network->RequestShow(shared_from_this(), std::move(onReward));
}

void FullScreenAd::Destroy() {
  if (destroyed_) return;
  // Set before the network is told, so a repeated or nested call returns at once.
  destroyed_ = true;
  if (AdNetwork* network = AdNetwork::Current()) network->Remove(*this);
}

}  // namespace rt
