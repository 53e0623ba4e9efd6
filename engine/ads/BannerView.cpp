/*
 * Holds a banner's state as flags and passes its loads to the current ad network, whose answer
 * comes back through a callback that updates the flags and raises the view's events.
 */
#include "engine/ads/BannerView.h"

#include "engine/ads/AdNetwork.h"
#include "engine/core/Log.h"

namespace rt {

std::shared_ptr<BannerView> BannerView::Create(std::string adUnitId, AdSize size, AdPosition position) {
  // The constructor is private, which rules out make_shared; LoadAd needs shared ownership for
  // weak_from_this.
  std::shared_ptr<BannerView> view(new BannerView(std::move(adUnitId), size, position));
  if (AdNetwork* network = AdNetwork::Current()) network->Track(view);
  return view;
}

void BannerView::LoadAd(const AdRequest& request) {
  if (destroyed_) return;
  AdNetwork* network = AdNetwork::Current();
  if (!network) {
    Warn("banner load for '{}' ignored: no ad network is running", adUnitId_);
    return;
  }
  // Numbers each load so a newer one supersedes it: after two quick calls, the answer carrying 1
  // finds the counter at 2 and is dropped.
  int generation = ++loadGeneration_;
  // A weak reference, so a pending load does not keep an abandoned view alive.
  std::weak_ptr<BannerView> self = weak_from_this();
  network->RequestLoad(AdFormat::Banner, adUnitId_, request,
                       [network, self, generation](std::optional<LoadAdError> error) {
                         auto view = self.lock();
                         if (!view || view->destroyed_ || view->loadGeneration_ != generation) return;
                         if (!error && !view->size_.IsValid()) error = LoadAdError{"Invalid ad size."};
                         if (error) {
                           // `loaded_` is left as it was, so a failed reload keeps an earlier ad
                           // showing.
                           view->onLoadFailed.Invoke(*error);
                           return;
                         }
                         view->loaded_ = true;
                         view->impressionSent_ = false;
                         view->onLoaded.Invoke();
                         network->BannerBecameVisible(*view);
                       });
}

void BannerView::Show() {
  visible_ = true;
  if (AdNetwork* network = AdNetwork::Current(); network && !destroyed_) network->BannerBecameVisible(*this);
}

// Pending loads are not cancelled here; their callback sees `destroyed_` and returns.
void BannerView::Destroy() {
  destroyed_ = true;
  visible_ = false;
}

}  // namespace rt
