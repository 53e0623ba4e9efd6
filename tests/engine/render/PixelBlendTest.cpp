#include <gtest/gtest.h>

#include "engine/render/PixelBlend.h"

namespace {

using namespace rt::blend;

TEST(PixelBlend, DividesBy255ExactlyForEveryProductOfTwoChannels) {
  for (uint32_t x = 0; x <= 255 * 255; ++x) ASSERT_EQ(Div255(x), x / 255) << x;
}

TEST(PixelBlend, EndsOfTheAlphaRangeKeepOrReplace) {
  for (uint32_t s : {0u, 1u, 128u, 254u, 255u}) {
    for (uint32_t d : {0u, 1u, 127u, 255u}) {
      EXPECT_EQ(Over(s, 0, d), d);
      EXPECT_EQ(Over(s, 255, d), s);
      EXPECT_EQ(Fade(s, 0, d), d);
    }
  }
  // Untinted art: clear pixels leave the target alone, opaque ones replace it whole.
  EXPECT_EQ(OverShiftPixel(0x00FFFFFF, 0xFF102030), 0xFF102030u);
  EXPECT_EQ(OverShiftPixel(0xFF405060, 0x12102030), 0xFF405060u);
}

TEST(PixelBlend, RoundingsDifferAsTheCopiesTheyStandFor) {
  // Half-transparent white over black: exact division, shifts, and the average.
  EXPECT_EQ(Over(255, 128, 0), 128u);
  EXPECT_EQ(OverShift(255, 128, 0), 127u);
  EXPECT_EQ(Fade(255, 128, 0), 127u);
  EXPECT_EQ(Fade(255, 129, 0), 128u);
  // Fading down moves towards the source and never wraps.
  EXPECT_EQ(Fade(0, 255, 255), 0u);
  EXPECT_EQ(Fade(10, 100, 200), 125u);
  // Tinted copy of opaque art at alpha 128 over white, in a target with alpha.
  const Tint t{255, 255, 255, 128};
  EXPECT_EQ(TintedPixel(0x00000000, false, t, 0xFFFFFFFF, 0xFF000000), 0xFF7F7F7Fu);
}

}  // namespace
