#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Screen.h"

namespace {

struct Case {
  int width, height;
  float scale;
  rt::Vec2 offset;
};

TEST(Letterbox, FitsThePortraitScreenAndCentresIt) {
  const Case cases[] = {
      {540, 960, 0.5f, {0, 0}},     // the default window: exact half size
      {1080, 1920, 1.0f, {0, 0}},   // logical size
      {1000, 960, 0.5f, {230, 0}},  // wider: bars left and right
      {540, 1200, 0.5f, {0, 120}},  // taller: bars top and bottom
      {2160, 3840, 2.0f, {0, 0}},   // high-density display
  };
  for (const Case& c : cases) {
    rt::Letterbox box(c.width, c.height);
    EXPECT_FLOAT_EQ(box.scale(), c.scale) << c.width << "x" << c.height;
    EXPECT_EQ(box.offset(), c.offset) << c.width << "x" << c.height;
  }
}

TEST(Letterbox, MapsWindowPixelsToLogicalPixels) {
  rt::Letterbox box(1000, 960);  // scale 0.5, 230 px bars
  EXPECT_EQ(box.ToLogical({230, 0}), (rt::Vec2{0, 0}));
  EXPECT_EQ(box.ToLogical({770, 960}), (rt::Vec2{1080, 1920}));
  EXPECT_EQ(box.ToLogical({500, 480}), (rt::Vec2{540, 960}));
  // A point in a bar lies outside the logical screen, so it hits no widget.
  EXPECT_LT(box.ToLogical({100, 480}).x, 0);
  EXPECT_EQ(box.ToWindow(box.ToLogical({321, 123})), (rt::Vec2{321, 123}));
}

TEST(Letterbox, ViewportCoversWholePixels) {
  rt::Letterbox box(541, 961);
  rt::Rect view = box.ViewportPixels();
  EXPECT_EQ(view.x, std::floor(view.x));
  EXPECT_EQ(view.y, std::floor(view.y));
  EXPECT_LE(view.x + view.width, 541);
  EXPECT_LE(view.y + view.height, 961);
}

}  // namespace
