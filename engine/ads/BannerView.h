#pragma once
// BannerView: a strip ad at an anchor of the screen. It is visible from creation
// (drawn once loaded) until hidden; a new load replaces the strip's content.
#include <memory>
#include <string>

#include "engine/ads/AdEvent.h"
#include "engine/ads/AdSize.h"
#include "engine/ads/AdValues.h"

namespace rt {

class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  // Made through Create so the network can follow the view without owning it.
  static std::shared_ptr<BannerView> Create(std::string adUnitId, AdSize size, AdPosition position);
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  // Answers with onLoaded or onLoadFailed on the main loop after the load latency.
  void LoadAd(const AdRequest& request);
  void Show();
  void Hide() { visible_ = false; }
  // Removes the strip; the view delivers no event afterwards.
  void Destroy();

  const std::string& AdUnitId() const { return adUnitId_; }
  AdSize Size() const { return size_; }
  AdPosition Position() const { return position_; }
  bool IsVisible() const { return visible_ && !destroyed_; }
  bool IsLoaded() const { return loaded_ && !destroyed_; }
  bool IsDestroyed() const { return destroyed_; }
  // On screen: visible and holding a loaded ad.
  bool IsShowing() const { return IsVisible() && IsLoaded(); }

  AdEvent<> onLoaded;
  AdEvent<const LoadAdError&> onLoadFailed;
  AdEvent<> onFullScreenOpened;
  AdEvent<> onFullScreenClosed;
  AdEvent<> onImpression;
  AdEvent<> onClicked;
  AdEvent<const AdValue&> onPaid;

 private:
  friend class AdNetwork;
  BannerView(std::string adUnitId, AdSize size, AdPosition position)
      : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}
  std::string adUnitId_;
  AdSize size_;
  AdPosition position_;
  bool visible_ = true;
  bool loaded_ = false;
  bool destroyed_ = false;
  bool impressionSent_ = false;
  int loadGeneration_ = 0;  // answers to an older load are dropped
};

}  // namespace rt
