/*
 * Drives the ad overlay through a whole headless app. Ads are loaded and shown through the public
 * ad classes, frames are stepped by hand, and the tests then find the overlay's objects by name
 * and read their state. Taps go through the input queue, so closing an ad and blocking the game
 * are tested along the path a real press takes. The last two tests also use the offscreen target,
 * one for the texture cache's size and one for drawn pixels.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "AdsTestSupport.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedAd.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace adstest;

namespace {

class AdOverlayTest : public ::testing::Test {
 protected:
  // Runs after the app member is built but before the test body loads an ad.
  void SetUp() override { ForceReachable(); }

  template <class Ad>
  std::shared_ptr<Ad> Loaded() {
    std::shared_ptr<Ad> out;
    // The callback writes to a local, so the ad has to arrive within the half second stepped
    // below, which is 30 frames at 60 a second.
    Ad::Load("unit", {}, [&out](std::shared_ptr<Ad> ad, auto) { out = std::move(ad); });
    RunSeconds(app, 0.5);
    EXPECT_TRUE(out);
    return out;
  }
  bool Active(const char* path) {
    rt::GameObject* go = rt::World::Current().Find(path);
    // A missing object counts as inactive; a false result does not tell the two apart.
    return go && go->activeInHierarchy();
  }
  std::string TextOf(const char* path) {
    rt::GameObject* go = rt::World::Current().FindAny(path);
    // The marker text makes a comparison fail readably when the object is missing. An object that
    // is found must carry a Text.
    return go ? go->GetComponent<rt::Text>()->text : "<missing>";
  }
  // A press and release at a point of the logical screen, through the input
  // path.
  void Tap(rt::Vec2 at) {
    rt::InputSystem::Current()->Enqueue({rt::InputEvent::Type::PointerDown, at});
    // A step after each event puts the press and the release in separate frames.
    app.Step();
    rt::InputSystem::Current()->Enqueue({rt::InputEvent::Type::PointerUp, at});
    app.Step();
  }
  rt::Vec2 CentreOf(const char* path) {
    app.Get<rt::UiSystem>()->Layout();  // headless frames draw nothing, so lay out as a press would
    return rt::World::Current().Find(path)->GetComponent<rt::RectTransform>()->WorldCenter();
  }

  // Must stay above network: members are built in this order, and the network's Current() is
  // dereferenced as soon as its turn comes.
  rt::App app{TestOptions()};
  rt::AdNetwork& network = *rt::AdNetwork::Current();
};

// Loading alone must build no overlay, even after 35 frames: 30 in Loaded and 5 more here.
TEST_F(AdOverlayTest, NothingIsBuiltBeforeAnAdShows) {
  auto ad = Loaded<rt::InterstitialAd>();
  RunFrames(app, 5);
  EXPECT_EQ(rt::World::Current().FindAny("ad_overlay"), nullptr);
}

TEST_F(AdOverlayTest, AFullScreenAdCoversTheScreenWithItsLabelAndCloseControl) {
  auto ad = Loaded<rt::InterstitialAd>();
  ad->Show();
  RunFrames(app, 1);
  rt::GameObject* root = rt::World::Current().Find("ad_overlay");
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(root->IsPersistent());
  // A higher order draws on top; the game canvas in the press test below uses 100.
  EXPECT_GT(root->GetComponent<rt::Canvas>()->sortingOrder, 1000);
  EXPECT_TRUE(Active("ad_overlay/ad_fullscreen"));
  EXPECT_EQ(rt::World::Current().Find("ad_picture")->GetComponent<rt::Image>()->sprite.name(),
            "ads/interstitial");
  EXPECT_EQ(TextOf("ad_label/ad_label_text"), "Ad");
  EXPECT_TRUE(Active("ad_close"));

  Tap(CentreOf("ad_close"));
  EXPECT_EQ(network.ShownAd(), nullptr);
  // The network has let go of the ad by the end of the tap; the overlay gets one more frame to
  // hide.
  RunFrames(app, 1);
  EXPECT_FALSE(Active("ad_overlay/ad_fullscreen"));
}

TEST_F(AdOverlayTest, ARewardedAdCountsDownThenOffersItsCloseControl) {
  auto ad = Loaded<rt::RewardedAd>();
  int rewards = 0;
  ad->Show([&](const rt::Reward&) { ++rewards; });
  RunFrames(app, 1);
  EXPECT_EQ(rt::World::Current().Find("ad_picture")->GetComponent<rt::Image>()->sprite.name(),
            "ads/rewarded");
  EXPECT_FALSE(Active("ad_close"));
  EXPECT_EQ(TextOf("ad_countdown"), "Reward in 5 s");
  // Now 211 frames have passed since Show, about 3.52 s, which leaves 1.48 s. The label rounds up,
  // so it reads 2. The next 90 frames bring the total to about 5.02 s, just past the reward.
  RunSeconds(app, 3.5);
  EXPECT_EQ(TextOf("ad_countdown"), "Reward in 2 s");
  RunSeconds(app, 1.5);
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(Active("ad_close"));
  EXPECT_EQ(TextOf("ad_countdown"), "");
}

TEST_F(AdOverlayTest, PressesUnderAFullScreenAdNeverReachTheGame) {
  rt::GameObject* canvas = rt::CreateObject("game_canvas");
  canvas->AddComponent<rt::RectTransform>();
  canvas->AddComponent<rt::Canvas>()->sortingOrder = 100;
  rt::GameObject* button = rt::World::Current().CreateObject("Pause", &canvas->transform());
  auto* rect = button->AddComponent<rt::RectTransform>();
  // Anchors and pivot at one corner with a full-screen size make the button cover all 1080 x 1920,
  // so a tap anywhere would hit it.
  rect->anchorMin = rect->anchorMax = {0, 0};
  rect->pivot = {0, 0};
  rect->sizeDelta = {1080, 1920};
  button->AddComponent<rt::Image>();
  int clicks = 0;
  button->AddComponent<rt::Button>()->onClick.AddListener([&] { ++clicks; });
  Tap({540, 1800});
  // Shows that the button works without an ad; otherwise an unchanged count later would prove
  // nothing.
  ASSERT_EQ(clicks, 1);

  auto ad = Loaded<rt::InterstitialAd>();
  ad->Show();
  RunFrames(app, 1);
  Tap({540, 1800});  // below the picture, on the backdrop
  EXPECT_EQ(clicks, 1);
  // The tap on the backdrop must not close the ad either.
  EXPECT_NE(network.ShownAd(), nullptr);
}

TEST_F(AdOverlayTest, TheBannerStripSitsAtItsAnchorWhileShowing) {
  struct Case {
    rt::AdPosition position;
    rt::Vec2 centre;  // of a 960 x 150 strip on the 1080 x 1920 screen
  };
  // Half the strip is 480 x 75 and y grows downwards. TopLeft is therefore centred at (480, 75),
  // and BottomRight at (1080 - 480, 1920 - 75) = (600, 1845).
  const Case cases[] = {
      {rt::AdPosition::Bottom, {540, 1845}},
      {rt::AdPosition::Top, {540, 75}},
      {rt::AdPosition::TopLeft, {480, 75}},
      {rt::AdPosition::BottomRight, {600, 1845}},
  };
  for (const Case& c : cases) {
    auto banner = rt::BannerView::Create("unit", rt::AdSize::Standard(), c.position);
    banner->LoadAd({});
    // Hidden while still loading: the load finishing must not bring the strip up by itself.
    banner->Hide();
    RunSeconds(app, 0.5);
    EXPECT_FALSE(Active("ad_banner")) << EnumNames(c.position)[int(c.position)];
    banner->Show();
    RunFrames(app, 1);
    ASSERT_TRUE(Active("ad_banner"));
    rt::Vec2 centre = CentreOf("ad_banner");
    EXPECT_NEAR(centre.x, c.centre.x, 1) << EnumNames(c.position)[int(c.position)];
    EXPECT_NEAR(centre.y, c.centre.y, 1) << EnumNames(c.position)[int(c.position)];
    EXPECT_TRUE(Active("ad_banner/ad_banner_label"));
    // Each case takes its strip down, since the next one looks for an object of the same name.
    banner->Destroy();
    RunFrames(app, 1);
    EXPECT_FALSE(Active("ad_banner"));
  }
}

// A full-screen ad's picture is made once the ad has loaded and kept through
// scene loads and minutes of waiting, until the ad has closed.
TEST_F(AdOverlayTest, TheAdsPictureIsMadeAtItsLoadAndKeptUntilItCloses) {
  rt::RenderSystem* render = rt::RenderSystem::Current();
  render->SetWindowTarget(&render->Offscreen());
  rt::TextureCache& cache = render->Offscreen().cache();
  auto ad = Loaded<rt::InterstitialAd>();
  while (cache.Pending() > 0) RunFrames(app, 1);
  // Read once nothing is pending, so this is a settled baseline for the comparisons below.
  const size_t picture = cache.SpriteBytes();
  EXPECT_GT(picture, 0u) << "made at the ad's load";
  render->OnSceneLoaded();
  RunFrames(app, 2000);
  EXPECT_EQ(cache.SpriteBytes(), picture) << "kept while its ad waits";
  ad->Show();
  RunFrames(app, 1);
  // Staying under twice the baseline leaves room for small sprites of the overlay but not for a
  // second copy of the picture.
  EXPECT_LT(cache.SpriteBytes(), 2 * picture) << "shown from the picture made ahead";
  network.CloseShownAd();
  RunFrames(app, 700);
  // Falling below the baseline shows that the picture itself went, even if other sprites remain.
  EXPECT_LT(cache.SpriteBytes(), picture) << "let go once its ad closed";
  render->SetWindowTarget(nullptr);
}

TEST_F(AdOverlayTest, TheHouseAdIsDrawnOverTheScreen) {
  auto banner = rt::BannerView::Create("unit", rt::AdSize::Standard(), rt::AdPosition::Bottom);
  banner->LoadAd({});
  auto ad = Loaded<rt::RewardedAd>();
  ad->Show(nullptr);
  RunFrames(app, 1);
  rt::RenderSystem* render = rt::RenderSystem::Current();
  ASSERT_NE(render, nullptr);
  rt::SoftwareTarget& target = render->Offscreen();
  render->DrawFrame(target);
  // Setting ADS_SHOT to a file path saves the frame for a look by eye; the checks run either way.
  if (const char* shot = std::getenv("ADS_SHOT")) target.SavePng(shot);
  // The picture's night sky at the top of the art, the backdrop beside it.
  uint32_t sky = target.Pixel(540, 400) & 0xFFFFFF;
  // The mask keeps the low 24 bits, so a difference in the top byte alone cannot pass as a
  // different colour.
  uint32_t backdrop = target.Pixel(30, 960) & 0xFFFFFF;
  EXPECT_NE(sky, backdrop);
  EXPECT_NE(sky, 0u);
}

}  // namespace
