#pragma once
// AdOverlay: draws what the ad network has on screen with the runtime's own
// widgets: the full-screen house ad (picture, "Ad" label, close control and,
// for a rewarded ad, the time left until its reward) and the banner strip at
// its anchor. Built the first time something must show, as the persistent
// canvas "ad_overlay" above every game canvas, so a full-screen ad catches
// every press. The network's state is the truth; the overlay only mirrors it
// once a frame.
#include "engine/ads/AdValues.h"
#include "engine/core/Ref.h"

namespace rt {

class AdNetwork;
class BannerView;
class GameObject;
class Image;
class RectTransform;
class Text;

class AdOverlay {
 public:
  explicit AdOverlay(AdNetwork& network) : network_(network) {}
  // Mirrors the network's screen state into the widgets. Costs a few compares
  // when nothing changed, and nothing before the first ad shows.
  void Sync();

  static constexpr int kSortingOrder = 32000;  // over every canvas of the game

 private:
  bool Intact() const;
  void Build();
  void SyncFullScreen();
  void SyncBanner();
  // A full-screen ad's picture is made once the ad has loaded, so the frame
  // that shows it does not rasterise it, and let go once it has closed
  // (windowed only).
  void PrepareLoadedPictures();
  GameObject* Widget(const char* name, GameObject& parent);

  AdNetwork& network_;
  Ref<GameObject> root_;
  Ref<GameObject> fullScreen_;
  Ref<Image> picture_;
  Ref<Text> headline_;
  Ref<GameObject> close_;
  Ref<Text> countdown_;
  Ref<GameObject> banner_;
  Ref<RectTransform> bannerRect_;
  // What the widgets show now, so an unchanged frame touches nothing.
  int shownFormat_ = -1;
  int countdownSeconds_ = -1;
  int bannerPosition_ = -1;
  int bannerWidth_ = 0, bannerHeight_ = 0;
  unsigned preparedFormats_ = 0;  // bit per AdFormat whose picture is prepared and held
};

}  // namespace rt
