/*
 * Turns the ad network's current state into widgets, one Sync at a time. Sync first readies
 * pictures for loaded ads, then builds the widget tree if an ad must show and the tree is missing
 * or damaged, and last updates the full-screen part and the banner. Presses travel the other way:
 * the buttons call the network, and a later Sync shows what came of it. The last values written
 * are kept in members, so Build has to reset them whenever it makes new widgets.
 */
#include "engine/ads/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/FullScreenAd.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace rt {

namespace {

constexpr Color kBackdrop{0.02f, 0.03f, 0.08f, 1};  // opaque, as an ad covers the app
constexpr Color kLabelYellow{1.0f, 0.76f, 0.03f, 1};
constexpr Color kInk{0.08f, 0.06f, 0.02f, 1};

// Anchors at opposite corners with a zero size make a widget fill its parent; equal anchors make
// the size its own width and height.
struct Placement {
  Vec2 anchorMin, anchorMax, pivot, size, position;
};

// The object must already have a RectTransform, as the result of GetComponent is used unchecked.
// Widget adds one; AddLabel does so itself for its text.
RectTransform* Place(GameObject& go, const Placement& p) {
  auto* r = go.GetComponent<RectTransform>();
  r->anchorMin = p.anchorMin;
  r->anchorMax = p.anchorMax;
  r->pivot = p.pivot;
  r->sizeDelta = p.size;
  r->SetAnchoredPosition(p.position);
  return r;
}

// Missing art is not fatal: the caller gets an empty sprite and the log a warning, so the overlay
// still gets built.
Sprite LoadArt(const char* name) {
  std::string error;
  Sprite sprite = Sprite::Load(name, &error);
  if (!sprite) Warn("ad overlay: {}", error);
  return sprite;
}

// The full-screen picture's box; the art keeps its shape inside it.
constexpr float kPictureWidth = 900, kPictureHeight = 1500;

const char* PictureFor(AdFormat format) {
  switch (format) {
    case AdFormat::Rewarded:
      return "ads/rewarded";
    case AdFormat::AppOpen:
      return "ads/appopen";
    default:
      return "ads/interstitial";
  }
}

const char* HeadlineFor(AdFormat format) {
  switch (format) {
    case AdFormat::Rewarded:
      return "Keep watching to earn your reward";
    case AdFormat::AppOpen:
      return "Ready for take-off, pilot?";
    default:
      return "New jets are waiting in the hangar";
  }
}

// Anchor and pivot of a banner: the strip hugs its edge or corner of the
// screen.
Vec2 AnchorOf(AdPosition position) {
  // Y runs downwards, so 0 is the top edge and 1 the bottom. SyncBanner uses the point as both
  // anchors and as the pivot, so with BottomRight {1, 1} the strip's own bottom right corner lies
  // on the screen's.
  switch (position) {
    case AdPosition::Top:
      return {0.5f, 0};
    case AdPosition::Bottom:
      return {0.5f, 1};
    case AdPosition::TopLeft:
      return {0, 0};
    case AdPosition::TopRight:
      return {1, 0};
    case AdPosition::BottomLeft:
      return {0, 1};
    case AdPosition::BottomRight:
      return {1, 1};
    case AdPosition::Center:
      break;
  }
  return {0.5f, 0.5f};
}

Text* AddText(GameObject& go, const std::string& text, int size, TextAnchor alignment, Color color) {
  auto* t = go.AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->fontStyle = FontStyle::Bold;
  t->alignment = alignment;
  t->color = color;
  // Text must not catch presses, or it would take them from the button it lies over.
  t->raycastTarget = false;
  return t;
}

// The small yellow "Ad" badge every ad carries.
void AddLabel(GameObject& badge, int fontSize) {
  auto* background = badge.AddComponent<Image>();
  background->color = kLabelYellow;
  background->raycastTarget = false;
  GameObject* text = CreateObject("ad_label_text", &badge.transform());
  text->AddComponent<RectTransform>();
  // Stretched over the badge, so the same code serves the 64 x 40 badge and the 110 x 64 one.
  Place(*text, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  AddText(*text, "Ad", fontSize, TextAnchor::MiddleCenter, kInk);
}

}  // namespace

GameObject* AdOverlay::Widget(const char* name, GameObject& parent) {
  GameObject* go = CreateObject(name, &parent.transform());
  go->AddComponent<RectTransform>();
  return go;
}

// Makes the whole tree with both halves inactive; the sync methods switch on what is needed.
// Children made later lie over earlier ones, so the order of the blocks matters.
void AdOverlay::Build() {
  GameObject* root = CreateObject("ad_overlay");
  DontDestroyOnLoad(*root);
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
  root_ = root;
  // The listeners capture this pointer and not the overlay, so the network must outlive the
  // buttons.
  AdNetwork* network = &network_;

  // The banner comes first so a full-screen ad draws, and catches presses, over
  // it.
  GameObject* banner = Widget("ad_banner", *root);
  // The strip gets no place here; SyncBanner gives it one when it first shows.
  auto* strip = banner->AddComponent<Image>();
  strip->sprite = LoadArt("ads/banner");
  banner->AddComponent<Button>()->onClick.AddListener([network] { network->ClickShownAd(); });
  GameObject* bannerLabel = Widget("ad_banner_label", *banner);
  Place(*bannerLabel, {{0, 0}, {0, 0}, {0, 0}, {64, 40}, {0, 0}});
  AddLabel(*bannerLabel, 26);
  banner_ = banner;
  bannerRect_ = banner->GetComponent<RectTransform>();
  banner->SetActive(false);

  GameObject* full = Widget("ad_fullscreen", *root);
  Place(*full, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  auto* backdrop = full->AddComponent<Image>();
  backdrop->color = kBackdrop;  // a raycast target: nothing under the ad gets a press
  fullScreen_ = full;

  GameObject* picture = Widget("ad_picture", *full);
  // On a 1920 high screen the box runs from 960 + 60 - 750 = 270 down to 1770, which clears the
  // headline at 160 to 260.
  Place(*picture, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {kPictureWidth, kPictureHeight}, {0, 60}});
  auto* image = picture->AddComponent<Image>();
  image->preserveAspect = true;
  picture->AddComponent<Button>()->onClick.AddListener([network] { network->ClickShownAd(); });
  picture_ = image;

  GameObject* headline = Widget("ad_headline", *full);
  Place(*headline, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {1000, 100}, {0, 160}});
  headline_ = AddText(*headline, "", 42, TextAnchor::MiddleCenter, Color::White());

  GameObject* label = Widget("ad_label", *full);
  Place(*label, {{0, 0}, {0, 0}, {0, 0}, {110, 64}, {40, 40}});
  AddLabel(*label, 40);

  GameObject* countdown = Widget("ad_countdown", *full);
  Place(*countdown, {{1, 0}, {1, 0}, {1, 0}, {420, 100}, {-40, 40}});
  countdown_ = AddText(*countdown, "", 40, TextAnchor::MiddleRight, Color::White());

  GameObject* close = Widget("ad_close", *full);
  // Shares its corner with the countdown, whose text is empty whenever the close control is
  // offered.
  Place(*close, {{1, 0}, {1, 0}, {1, 0}, {120, 120}, {-40, 40}});
  close->AddComponent<Image>()->sprite = LoadArt("ads/close");
  close->AddComponent<Button>()->onClick.AddListener([network] { network->CloseShownAd(); });
  close_ = close;
  full->SetActive(false);

  // No banner position is -1, so the next shown banner gets placed. For the format, -1 means no
  // ad, which agrees with the inactive full-screen object.
  shownFormat_ = countdownSeconds_ = bannerPosition_ = -1;
  bannerWidth_ = bannerHeight_ = 0;
}

// Also false before the first Build, when the references are still empty; that is what makes Sync
// build the tree. A root already on its way out counts as gone.
bool AdOverlay::Intact() const {
  return root_ && fullScreen_ && picture_ && headline_ && close_ && countdown_ && banner_ && bannerRect_ &&
         !root_->IsDestroying();
}

void AdOverlay::PrepareLoadedPictures() {
  RenderSystem* render = RenderSystem::Current();
  if (!render || !render->Windowed()) return;
  const std::shared_ptr<FullScreenAd> shown = network_.ShownAd();
  for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
    // Interstitial is 1 in the enum and gets bit 2, Rewarded bit 4 and AppOpen bit 8.
    const unsigned bit = 1u << static_cast<unsigned>(format);
    // Kept from its ad's load to its close: a 900 x 1500 picture is 5 MB.
    const bool wanted = network_.HasLoaded(format) || (shown && shown->Format() == format);
    // Work is done only when the wanted state and the held state differ.
    if (wanted == ((preparedFormats_ & bit) != 0)) continue;
    // Flipped before the art is loaded, so art that fails is warned about once per change and not
    // tried again every frame.
    preparedFormats_ ^= bit;
    const Sprite art = LoadArt(PictureFor(format));
    if (!art) continue;
    if (!wanted) {
      render->ReleaseSprite(*art.asset());
      continue;
    }
    const Rect box = art.rect();
    // The smaller ratio makes the whole picture fit. Art of 600 x 1200 gives min(1.5, 1.25) = 1.25
    // and is prepared at 750 x 1500, the shape preserveAspect keeps in the box.
    const float s = std::min(kPictureWidth / box.width, kPictureHeight / box.height);
    render->PrepareSprite(*art.asset(), {0, 0, box.width * s, box.height * s});
  }
}

void AdOverlay::Sync() {
  // Runs before the early return below, so a picture is prepared even while no overlay exists.
  PrepareLoadedPictures();
  std::shared_ptr<BannerView> banner = network_.Banner();
  bool wanted = network_.ShownAd() || (banner && banner->IsShowing());
  if (!Intact()) {
    // Without a world no objects are made; a later Sync tries again while an ad is still wanted.
    if (!wanted || !World::CurrentOrNull()) return;
    // Something destroyed a piece of the overlay: start it over.
    if (root_) Destroy(*root_);
    Build();
  }
  // Both run even when nothing is wanted, as this is what hides an ad that has ended.
  SyncFullScreen();
  SyncBanner();
}

void AdOverlay::SyncFullScreen() {
  std::shared_ptr<FullScreenAd> ad = network_.ShownAd();
  int format = ad ? static_cast<int>(ad->Format()) : -1;
  // The format is enough to compare, since the picture and the headline depend on nothing else.
  if (format != shownFormat_) {
    shownFormat_ = format;
    // Matches no real count, so the text is written again below, even when it only has to be
    // cleared.
    countdownSeconds_ = -1;
    fullScreen_->SetActive(ad != nullptr);
    if (ad) {
      picture_->sprite = LoadArt(PictureFor(ad->Format()));
      headline_->text = HeadlineFor(ad->Format());
    }
  }
  if (!ad) return;
  // A rewarded ad offers its close control once it has granted the reward.
  bool rewarded = ad->Format() == AdFormat::Rewarded;
  bool offerClose = !rewarded || network_.ShownRewardGranted();
  if (close_->activeSelf() != offerClose) close_->SetActive(offerClose);
  int secondsLeft = 0;
  // Rounded up, so with a watch time of 5 and 1.2 seconds shown, 3.8 becomes "Reward in 4 s", and
  // 1 stays up until the time has run out.
  if (rewarded && !offerClose)
    secondsLeft =
        static_cast<int>(std::ceil(network_.Settings().rewardedWatchTime - network_.ShownSeconds()));
  // The time shown may pass the watch time before the reward is granted; the text is then empty.
  if (secondsLeft < 0) secondsLeft = 0;
  if (secondsLeft != countdownSeconds_) {
    countdownSeconds_ = secondsLeft;
    countdown_->text = secondsLeft > 0 ? "Reward in " + std::to_string(secondsLeft) + " s" : "";
  }
}

void AdOverlay::SyncBanner() {
  std::shared_ptr<BannerView> banner = network_.Banner();
  bool shown = banner && banner->IsShowing();
  if (banner_->activeSelf() != shown) banner_->SetActive(shown);
  // The stored placement survives hiding, so a banner that returns with the same size and position
  // is only switched on.
  if (!shown) return;
  AdSize size = banner->Size();
  int position = static_cast<int>(banner->Position());
  if (position == bannerPosition_ && size.width == bannerWidth_ && size.height == bannerHeight_) return;
  bannerPosition_ = position;
  bannerWidth_ = size.width;
  bannerHeight_ = size.height;
  Vec2 anchor = AnchorOf(banner->Position());
  // A 960 x 150 strip at Bottom is centred on a 1080 wide screen, from x 60 to 1020, with its
  // lower edge on the screen's.
  Place(*banner_, {anchor, anchor, anchor, {float(size.width), float(size.height)}, {0, 0}});
}

}  // namespace rt
