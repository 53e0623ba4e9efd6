// Sprite textures are made to be copied 1:1 in the target's own pixel layout,
// and a scene's art, hidden parts included, is made on worker threads at its
// load, so that neither its first frame nor a dialog's first showing
// rasterises it.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Time.h"
#include "engine/render/LaunchClock.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/ScreenTestScene.h"

using namespace screentest;

namespace {

// The SVG library sizes its surface by rounding the art's scale up, often a
// pixel over; a texture a pixel off is stretched on every copy.
TEST(SpriteAhead, TexturesAreTheDrawnSizeExactlyInTheTargetsLayout) {
  rt::App app(TestOptions());
  rt::SoftwareTarget target(64, 64);
  rt::Sprite tall = rt::Sprite::FromSvg(
      "tall",
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="160" height="192"><circle cx="80" cy="96" r="70" fill="#38f"/></svg>)");
  ASSERT_TRUE(tall);
  for (int width = 1; width <= 220; width += 7) {
    for (int height : {width, width * 6 / 5 + 1, width / 2 + 1}) {
      SDL_Texture* texture = target.cache().Sprite(*tall.asset(), width, height);
      ASSERT_NE(texture, nullptr);
      Uint32 format = 0;
      int w = 0, h = 0;
      rt::TextureCache::Query(texture, &format, &w, &h);
      EXPECT_EQ(w, width) << width << "x" << height;
      EXPECT_EQ(h, height) << width << "x" << height;
      EXPECT_EQ(format, SDL_PIXELFORMAT_ARGB8888) << SDL_GetPixelFormatName(format);
    }
  }
  // Opaque art needs no alpha channel: a copy of it is a copy of memory.
  rt::Sprite square = LoadSprite("red_square");
  for (int side : {32, 64, 128}) {
    Uint32 format = 0;
    rt::TextureCache::Query(target.cache().Sprite(*square.asset(), side, side), &format, nullptr, nullptr);
    EXPECT_EQ(format, SDL_PIXELFORMAT_XRGB8888) << side << ": " << SDL_GetPixelFormatName(format);
  }
}

class SceneArt : public ::testing::Test {
 protected:
  rt::App app{TestOptions()};
  rt::Camera* camera = MakeCamera(5);
  rt::RenderSystem* render = rt::RenderSystem::Current();
  rt::TextureCache& cache = render->Offscreen().cache();

  // Hands the workers the scene's art as a window's scene load does, and
  // waits for them.
  void PrepareAndWait() {
    Prepare();
    WaitForWorkers();
  }
  // What a sprite at this size takes in a cache of its own.
  static size_t BytesOf(const rt::Sprite& sprite, int width, int height) {
    rt::SoftwareTarget alone(64, 64);
    alone.cache().Sprite(*sprite.asset(), width, height);
    return alone.cache().SpriteBytes();
  }
  void Prepare() {
    render->SetWindowTarget(&render->Offscreen());
    render->OnSceneLoaded();
    render->SetWindowTarget(nullptr);
  }
  void WaitForWorkers() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (cache.Pending() > 0 && std::chrono::steady_clock::now() < deadline) {
      cache.EndFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(cache.Pending(), 0);
  }
};

TEST_F(SceneArt, WhatShowsAndWhatIsHiddenIsMadeAheadOfItsFirstDraw) {
  rt::GameObject* canvas = MakeCanvas();
  MakeWidget("banner", canvas, 0, 0, 1080, 300)->AddComponent<rt::Image>()->sprite = LoadSprite("stripes");
  rt::GameObject* dialog = MakeWidget("dialog", canvas, 140, 400, 800, 1000);
  dialog->AddComponent<rt::Image>()->sprite = LoadSprite("white_square");
  auto* icon = MakeWidget("icon", dialog, 100, 100, 333, 222)->AddComponent<rt::Image>();
  icon->sprite = LoadSprite("dot");
  icon->preserveAspect = true;
  dialog->SetActive(false);
  rt::GameObject* jet = rt::CreateObject("jet");
  jet->transform().SetPosition({1, 2, 87});
  jet->transform().SetLocalScale({-2, 1, 1});  // drawn mirrored
  jet->AddComponent<rt::SpriteRenderer>()->sprite = LoadSprite("red_square");
  jet->SetActive(false);

  PrepareAndWait();
  EXPECT_EQ(cache.Rasterisations(), 4);
  Draw();
  dialog->SetActive(true);
  jet->SetActive(true);
  Draw();
  Draw();
  EXPECT_EQ(cache.DrawRasterisations(), 0) << "every draw found its art made";
  EXPECT_EQ(cache.Rasterisations(), 4);
}

// A scene's prepared art stays while it may show it; what it drew without
// asking (a cloud at a size of its own) goes once unused, and the large art
// of the scene before goes as soon as the next one has asked for its own.
TEST_F(SceneArt, ArtIsKeptWhileItsSceneMayShowItAndNoLonger) {
  rt::GameObject* canvas = MakeCanvas();
  rt::GameObject* dialog = MakeWidget("dialog", canvas, 140, 400, 800, 1000);
  auto* panel = dialog->AddComponent<rt::Image>();
  panel->sprite = LoadSprite("white_square");
  dialog->SetActive(false);
  PrepareAndWait();
  Draw();
  const size_t prepared = cache.SpriteBytes();
  const rt::Sprite stripes = LoadSprite("stripes");
  const size_t cloud = BytesOf(stripes, 700, 300);
  MakeWidget("cloud", canvas, 0, 0, 700, 300)->AddComponent<rt::Image>()->sprite = stripes;
  Draw();
  // Opaque art being drawn keeps a plain copy beside its spans as well.
  EXPECT_GE(cache.SpriteBytes(), prepared + cloud);
  for (int frame = 0; frame < 700; ++frame) cache.EndFrame();
  EXPECT_EQ(cache.SpriteBytes(), prepared) << "the hidden dialog's panel is kept, the cloud is not";
  EXPECT_EQ(cache.DrawRasterisations(), 1);

  // The next scene shows the cloud, and another picture in the panel's place.
  const rt::Sprite white = panel->sprite;
  panel->sprite = LoadSprite("dot");
  PrepareAndWait();
  EXPECT_EQ(cache.SpriteBytes(),
            prepared - BytesOf(white, 800, 1000) + BytesOf(panel->sprite, 800, 1000) + cloud)
      << "the dot in the panel's place, and the cloud";
  dialog->SetActive(true);
  Draw();
  EXPECT_EQ(cache.DrawRasterisations(), 1) << "the dot and the cloud were made ahead";
  panel->sprite = white;
  Draw();
  EXPECT_EQ(cache.DrawRasterisations(), 2) << "the panel no scene asked for again was gone";
}

// One of several prepared candidates is chosen: the others' art goes, and so
// does work on it still under way.
TEST_F(SceneArt, ReleasedArtGoesWithItsWork) {
  rt::GameObject* canvas = MakeCanvas();
  rt::Sprite stripes = LoadSprite("stripes");
  MakeWidget("chosen", canvas, 0, 0, 1080, 1920)->AddComponent<rt::Image>()->sprite =
      LoadSprite("white_square");
  MakeWidget("other", canvas, 0, 0, 1080, 1920)->AddComponent<rt::Image>()->sprite = stripes;
  Prepare();
  cache.Release(*stripes.asset());
  EXPECT_EQ(cache.Pending(), 1);
  WaitForWorkers();
  EXPECT_EQ(cache.SpriteBytes(), BytesOf(LoadSprite("white_square"), 1080, 1920)) << "only the chosen one";
}

TEST_F(SceneArt, AFrameThatNeedsArtUnderWayTakesItOrMakesItItself) {
  rt::GameObject* canvas = MakeCanvas();
  for (int i = 0; i < 12; ++i)
    MakeWidget("art", canvas, 0, 150.0f * i, 1080, 150 + i)->AddComponent<rt::Image>()->sprite =
        LoadSprite("stripes");
  render->SetWindowTarget(&render->Offscreen());
  render->OnSceneLoaded();
  render->SetWindowTarget(nullptr);
  rt::SoftwareTarget& shot = Draw();  // at once: some are made, some under way, some not begun
  EXPECT_EQ(cache.Pending(), 0);
  EXPECT_EQ(cache.Rasterisations(), 12);
  EXPECT_EQ(Rgb(shot.Pixel(540, 150 * 11 + 10)), 0xFF0000u) << "the last one drawn";
  EXPECT_EQ(Rgb(shot.Pixel(540, 150 * 11 + 140)), 0x0000FFu);
}

// The window's side of a frame: shown, or held with the last picture.
class RecordingWindow : public rt::RenderTarget {
 public:
  explicit RecordingWindow(rt::SoftwareTarget& target) : target_(target) {}
  SDL_Renderer* renderer() override { return target_.renderer(); }
  rt::TextureCache& cache() override { return target_.cache(); }
  void DrawableSize(int& width, int& height) override { target_.DrawableSize(width, height); }
  void Present() override {
    ++presents;
    artPendingAtFirstPresent = artPendingAtFirstPresent || (presents == 1 && cache().Pending(Need::Scene));
  }
  void Hold() override { ++holds; }
  using Need = rt::TextureCache::Need;
  int presents = 0, holds = 0;
  bool artPendingAtFirstPresent = false;

 private:
  rt::SoftwareTarget& target_;
};

TEST_F(SceneArt, TheFirstPictureWaitsForWhatTheSceneShowsAndHidesLettersIncluded) {
  rt::GameObject* canvas = MakeCanvas();
  MakeWidget("sky", canvas, 0, 0, 1080, 1920)->AddComponent<rt::Image>()->sprite = LoadSprite("stripes");
  rt::GameObject* dialog = MakeWidget("dialog", canvas, 140, 400, 800, 1000);
  dialog->AddComponent<rt::Image>()->sprite = LoadSprite("white_square");
  auto* title = MakeWidget("title", dialog, 40, 40, 720, 200)->AddComponent<rt::Text>();
  title->text = "Ready for take-off?";
  title->fontSize = 60;
  dialog->SetActive(false);

  RecordingWindow window(render->Offscreen());
  render->SetWindowTarget(&window);
  const double loadedAt = rt::LaunchClock::MillisecondsSinceLaunch();
  render->OnSceneLoaded();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (window.presents == 0 && std::chrono::steady_clock::now() < deadline) {
    render->Run(rt::Phase::Render);
    ++rt::Time::frameCount;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(window.presents, 1);
  // The frame that loaded the scene renders no letters: it holds at least once.
  EXPECT_GE(window.holds, 1);
  if (rt::LaunchClock::MillisecondsSinceLaunch() - loadedAt < 350) {
    EXPECT_FALSE(window.artPendingAtFirstPresent);
    EXPECT_EQ(cache.DrawRasterisations(), 0);
    EXPECT_EQ(cache.TextRenders(), 1) << "the hidden title, made while the picture was held";
  }
  // The dialog opens: its panel and its title are there.
  const int texts = cache.TextRenders();
  dialog->SetActive(true);
  render->Run(rt::Phase::Render);
  EXPECT_EQ(cache.DrawRasterisations(), 0);
  EXPECT_EQ(cache.TextRenders(), texts);
  render->SetWindowTarget(nullptr);
}

TEST_F(SceneArt, ANewSizeOfArtShownIsDrawnFromTheOldUntilAWorkerHasMadeIt) {
  rt::GameObject* jet = rt::CreateObject("jet");
  jet->transform().SetPosition({0, 0, 87});
  jet->AddComponent<rt::SpriteRenderer>()->sprite = LoadSprite("red_square");
  PrepareAndWait();
  Draw();
  const int made = cache.Rasterisations();
  jet->transform().SetLocalScale({1.5f, 1.5f, 1});
  rt::SoftwareTarget& shot = Draw();
  EXPECT_EQ(cache.DrawRasterisations(), 0) << "drawn from the size made, stretched";
  EXPECT_EQ(Rgb(shot.Pixel(540, 960)), 0xFF0000u);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (cache.Pending() > 0 && std::chrono::steady_clock::now() < deadline) {
    cache.EndFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(cache.Rasterisations(), made + 1) << "its own size, made on a worker";
  Draw();
  EXPECT_EQ(cache.Rasterisations(), made + 1);
  EXPECT_EQ(cache.DrawRasterisations(), 0);
}

}  // namespace
