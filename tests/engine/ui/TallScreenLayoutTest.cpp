// Canvases on a screen taller than 9:16 that extends (a phone): full-screen
// widgets reach the real edges, widgets pinned to an edge keep inside the safe
// area, presses there reach them, and backgrounds keep their art's shape.
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/ScreenTestScene.h"

using namespace screentest;

namespace {

// 1080 x 2340 (19.5:9): 420 logical pixels above the logical screen; a 100 px
// notch and a 60 px home bar.
rt::AppOptions TallOptions() {
  rt::AppOptions o = TestOptions();
  o.screenFit = rt::ScreenFit::Extend;
  o.screenWidth = 1080;
  o.screenHeight = 2340;
  o.safeArea = {100, 0, 60, 0};
  return o;
}

class TallScreen : public ::testing::Test {
 protected:
  rt::App app{TallOptions()};
  rt::GameObject* canvas = MakeCanvas();

  rt::RectTransform* Widget(const std::string& name, rt::GameObject* parent, rt::Vec2 anchorMin,
                            rt::Vec2 anchorMax, rt::Vec2 pivot, rt::Vec2 size) {
    auto* go = rt::World::Current().CreateObject(name, &parent->transform());
    auto* rt = go->AddComponent<rt::RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition({0, 0});
    return rt;
  }
  static rt::Rect Corners(const rt::RectTransform& rt) {
    rt::Vec3 c[4];
    rt.GetWorldCorners(c);
    return {c[1].x, c[1].y, c[3].x - c[1].x, c[3].y - c[1].y};
  }
  static rt::UiSystem& Ui() { return *rt::App::Current().Get<rt::UiSystem>(); }
};

TEST_F(TallScreen, BackdropsReachTheEdgesAndPinnedWidgetsKeepToTheSafeArea) {
  rt::RectTransform* backdrop = Widget("backdrop", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
  rt::RectTransform* top = Widget("top", canvas, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {200, 80});
  rt::RectTransform* bottom = Widget("bottom", canvas, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {200, 80});
  rt::RectTransform* centre = Widget("centre", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 80});
  // A close control pinned to the top of a full-screen panel: the notch is over the panel too.
  rt::RectTransform* close = Widget("close", &backdrop->gameObject(), {1, 0}, {1, 0}, {1, 0}, {90, 90});
  app.Step();
  EXPECT_EQ(Corners(*backdrop), (rt::Rect{0, -420, 1080, 2340}));
  EXPECT_FLOAT_EQ(Corners(*top).y, -420 + 100);
  EXPECT_FLOAT_EQ(Corners(*bottom).y + 80, 1920 - 60);
  EXPECT_FLOAT_EQ(Corners(*close).y, -420 + 100);
  EXPECT_FLOAT_EQ(Corners(*close).x + 90, 1080);
  // Centred between the safe edges: (-320 + 1860) / 2 = 770.
  EXPECT_FLOAT_EQ(Corners(*centre).y + 40, 770);

  // A run's canvas keeps what is centred over the playfield: the logical screen's middle.
  canvas->GetComponent<rt::Canvas>()->middleAnchors = rt::MiddleAnchors::LogicalScreen;
  rt::RectTransform* hand =
      Widget("hand", &backdrop->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
  hand->SetAnchoredPosition({0, -690});
  app.Step();
  EXPECT_FLOAT_EQ(Corners(*centre).y + 40, 960);
  EXPECT_FLOAT_EQ(Corners(*hand).y + 50, 960 - 690);
  EXPECT_FLOAT_EQ(Corners(*top).y, -420 + 100);  // edges still keep to the safe area
  EXPECT_FLOAT_EQ(Corners(*bottom).y + 80, 1920 - 60);
}

TEST_F(TallScreen, APressAtTheRealTopEdgeReachesTheWidgetPinnedThere) {
  rt::RectTransform* bar = Widget("bar", canvas, {0, 0}, {1, 0}, {0.5f, 0}, {0, 200});
  bar->gameObject().AddComponent<rt::Image>();
  app.Step();
  // Pixel (540, 110) of the screen is just under the notch: logical y -310.
  rt::Vec2 press = rt::Screen::Mapping().ToLogical({540, 110});
  EXPECT_FLOAT_EQ(press.y, -310);
  EXPECT_EQ(Ui().RaycastPointer(press, false), &bar->gameObject());
  EXPECT_EQ(Ui().RaycastPointer(rt::Screen::Mapping().ToLogical({540, 330}), false), nullptr);
}

TEST_F(TallScreen, ShotsHaveTheScreensShapeAndBackgroundsTheirArtsShape) {
  // Red over blue, square: tiled at the canvas width it repeats every 1080 px up
  // from the bottom edge; extended it is centred and its edge rows fill the rest.
  rt::RectTransform* back = Widget("back", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
  auto* image = back->gameObject().AddComponent<rt::Image>();
  image->sprite = LoadSprite("stripes");
  image->artFit = rt::ArtFit::Tile;
  app.Step();
  rt::SoftwareTarget& shot = Draw();
  ASSERT_EQ(shot.surface()->w, 1080);
  ASSERT_EQ(shot.surface()->h, 2340);
  auto at = [&](int y) { return Rgb(shot.Pixel(540, y)); };
  EXPECT_EQ(at(2339), 0x0000FFu);              // bottom tile, blue half
  EXPECT_EQ(at(2340 - 1080 + 10), 0xFF0000u);  // bottom tile, red half
  EXPECT_EQ(at(2340 - 1080 - 10), 0x0000FFu);  // the tile above it
  EXPECT_EQ(at(200), 0xFF0000u);               // its top, 180 px down
  EXPECT_EQ(at(5), 0x0000FFu);                 // the bottom of a third, cut at the top edge

  image->artFit = rt::ArtFit::ExtendEdges;
  Draw();
  // The square sits in the middle (630 .. 1710); above it the red top row, below the blue one.
  EXPECT_EQ(at(5), 0xFF0000u);
  EXPECT_EQ(at(1100), 0xFF0000u);
  EXPECT_EQ(at(1200), 0x0000FFu);
  EXPECT_EQ(at(2335), 0x0000FFu);
}

TEST_F(TallScreen, AWorldKeptInsideTheLogicalScreenIsCutAtItsTopEdge) {
  rt::Camera* camera = MakeCamera(5);  // 192 px a unit; the logical top edge is y = 5
  auto* go = rt::CreateObject("high");
  go->transform().SetPosition({0, 6, 0});  // one unit above the edge: in the extra sky
  auto* sprite = go->AddComponent<rt::SpriteRenderer>();
  sprite->sprite = LoadSprite("white_square");
  app.Step();
  // Pixel row of world y 6: 420 + (5 - 6) * 192 = 228.
  EXPECT_NE(Rgb(Draw().Pixel(540, 228)), 0u);
  camera->worldBeyondScreen = false;
  EXPECT_EQ(Rgb(Draw().Pixel(540, 228)), 0u);
}

}  // namespace
