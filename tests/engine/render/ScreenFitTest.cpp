// How the logical 1080 x 1920 screen maps into screens of other shapes when it
// extends (phones) instead of letterboxing (the desktop).
#include <gtest/gtest.h>

#include <limits>

#include "engine/render/Screen.h"

namespace {

using rt::EdgeInsets;
using rt::Letterbox;
using rt::Rect;
using rt::ScreenFit;
using rt::Vec2;

TEST(ScreenFit, ExtendKeepsTheWidthAndShowsMoreAboveOnTallerScreens) {
  struct Case {
    int width, height;
    float scale;
    Rect visible;  // logical
  };
  const Case cases[] = {
      {1080, 2340, 1.0f, {0, -420, 1080, 2340}},                        // 19.5:9 at the logical width
      {1170, 2532, 1170.0f / 1080, {0, -417.2308f, 1080, 2337.2308f}},  // 19.5:9, three pixels a point
      {1080, 1920, 1.0f, {0, 0, 1080, 1920}},                           // 9:16: nothing to extend
      {2000, 1920, 1.0f, {0, 0, 1080, 1920}},                           // wider: bars at the sides stay
  };
  for (const Case& c : cases) {
    Letterbox box(c.width, c.height, ScreenFit::Extend);
    EXPECT_FLOAT_EQ(box.scale(), c.scale) << c.width << "x" << c.height;
    EXPECT_NEAR(box.Visible().y, c.visible.y, 0.01f) << c.width << "x" << c.height;
    EXPECT_NEAR(box.Visible().height, c.visible.height, 0.01f) << c.width << "x" << c.height;
    EXPECT_EQ(box.Visible().x, c.visible.x);
    EXPECT_EQ(box.Visible().width, c.visible.width);
    // The logical screen sits on the bottom edge: its game area is where it was.
    EXPECT_NEAR(box.ToWindow({0, 1920}).y, c.height, 1.0f) << c.width << "x" << c.height;
  }
}

TEST(ScreenFit, PressesAtTheRealEdgesMapToTheVisibleCorners) {
  Letterbox box(1170, 2532, ScreenFit::Extend);
  Rect visible = box.Visible();
  Vec2 topLeft = box.ToLogical({0, 0});
  Vec2 bottomRight = box.ToLogical({1170, 2532});
  EXPECT_NEAR(topLeft.x, 0, 1e-3f);
  EXPECT_NEAR(topLeft.y, visible.y, 1e-3f);
  EXPECT_NEAR(bottomRight.x, 1080, 1e-3f);
  EXPECT_NEAR(bottomRight.y, 1920, 0.5f);
  // The top of the logical screen is 452 pixels down: the bar a letterbox would draw.
  EXPECT_NEAR(box.ToLogical({585, 452}).y, 0, 0.5f);
  EXPECT_EQ(box.ToWindow(box.ToLogical({321, 123})), (Vec2{321, 123}));
  // Drawing may cover the whole target.
  EXPECT_EQ(box.ViewportPixels(), (Rect{0, 0, 1170, 2532}));
}

TEST(ScreenFit, SafeAreaInsetsShrinkTheVisibleRectangleInLogicalPixels) {
  // A 1170 x 2532 phone: 141 px of notch on top, 102 px of home bar below.
  Letterbox box(1170, 2532, ScreenFit::Extend, EdgeInsets{141, 0, 102, 0});
  const float s = 1170.0f / 1080;
  EXPECT_NEAR(box.SafeArea().y, box.Visible().y + 141 / s, 1e-3f);
  EXPECT_NEAR(box.SafeArea().y + box.SafeArea().height, 1920 - 102 / s, 0.5f);
  EXPECT_EQ(box.SafeArea().x, 0);
  EXPECT_EQ(box.SafeArea().width, 1080);
  // Letterboxed, an inset that lies inside a bar takes nothing from the screen.
  Letterbox bars(1080, 2340, ScreenFit::Letterbox, EdgeInsets{141, 0, 300, 0});
  EXPECT_EQ(bars.SafeArea().y, 0);                        // 141 px of the 210 px bar
  EXPECT_NEAR(bars.SafeArea().height, 1920 - 90, 1e-3f);  // 300 px reach 90 px past the bar
}

TEST(ScreenFit, TheDefaultIsTheLetterboxWhateverTheTarget) {
  rt::Screen::ResetStatics();
  EXPECT_EQ(rt::Screen::Fit(), ScreenFit::Letterbox);
  rt::Screen::SetTargetSize(1170, 2532);
  EXPECT_EQ(rt::Screen::Visible(), (Rect{0, 0, 1080, 1920}));
  EXPECT_EQ(rt::Screen::SafeArea(), (Rect{0, 0, 1080, 1920}));
  Letterbox box = rt::Screen::Mapping();
  EXPECT_EQ(box.ViewportPixels(), (Rect{0, 226, 1170, 2080}));
  // Nonsense from a page that is settling is no inset.
  rt::Screen::SetSafeAreaInsets(-5, std::numeric_limits<float>::infinity(), 0, 0);
  EXPECT_TRUE(rt::Screen::SafeAreaInsetsPixels().IsZero());
  rt::Screen::ResetStatics();
}

}  // namespace
