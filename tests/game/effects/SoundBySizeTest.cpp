// The clip an effect plays for the scale it was made at.
#include <gtest/gtest.h>

#include "game/effects/SoundBySize.h"

namespace skybolt::test {
namespace {

TEST(SoundBySizeTest, ScaleChoosesTheClipUpToEachLimit) {
  struct Case {
    float scale;
    std::vector<float> limits;
    int clips;
    int index;
  } cases[] = {
      {0.5f, {1, 1.75f}, 3, 0}, {1, {1, 1.75f}, 3, 0},    {1.5f, {1, 1.75f}, 3, 1},
      {2, {1, 1.75f}, 3, 2},    {9, {1, 1.75f}, 3, 2},    {2, {}, 1, 0},
      {2, {1, 1.75f}, 0, -1},   {2, {1, 1.75f, 3}, 2, 1},  // more limits than clips: the last clip
      {2, {1}, 3, 1},  // fewer limits: clips past the limits are never reached
  };
  for (const Case& c : cases)
    EXPECT_EQ(SoundBySize::ClipIndexFor(c.scale, c.limits, c.clips), c.index)
        << "scale " << c.scale << ", " << c.clips << " clips, " << c.limits.size() << " limits";
}

}  // namespace
}  // namespace skybolt::test
