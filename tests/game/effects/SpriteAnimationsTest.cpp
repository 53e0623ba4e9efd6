// Frame stepping: the order of frames, the wrap, and stopping and resuming
// with the object's enabling.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "game/effects/SpriteAnimations.h"
#include "tests/game/effects/EffectsFixture.h"

namespace skybolt::test {
namespace {

class SpriteAnimationsTest : public EffectsFixture {
 protected:
  // An animated object with `count` frames, first change after 0.5 s, then every 0.25 s.
  rt::GameObject* Animated(int count) {
    frames_.clear();
    for (int i = 0; i < count; ++i) frames_.push_back(Square("frame" + std::to_string(i)));
    return MakeWith<rt::SpriteRenderer, SpriteAnimations>(
        "explosion", [this](rt::SpriteRenderer& renderer, SpriteAnimations& animation) {
          renderer.sprite = frames_[0];
          animation.spriteList = frames_;
          animation.startTime = 0.5f;
          animation.timeInterval = 0.25f;
        });
  }
  int Shown(rt::GameObject* go) {
    const rt::Sprite& s = go->GetComponent<rt::SpriteRenderer>()->sprite;
    for (size_t i = 0; i < frames_.size(); ++i)
      if (frames_[i] == s) return static_cast<int>(i);
    return -1;
  }
  // The frame shown at 0.25 s (before the first change), then in the middle of
  // each of the next `changes` intervals.
  std::vector<int> Sample(rt::GameObject* go, int changes) {
    Seconds(0.25);
    std::vector<int> shown{Shown(go)};
    Seconds(0.375);
    for (int i = 0; i < changes; ++i) {
      shown.push_back(Shown(go));
      Seconds(0.25);
    }
    return shown;
  }
  std::vector<rt::Sprite> frames_;
};

TEST_F(SpriteAnimationsTest, StepsBeforeShowingAndWraps) {
  struct Case {
    int frames;
    std::vector<int> shown;  // at 0.25 s (before the first change), then after each change
  };
  const Case cases[] = {
      {3, {0, 1, 2, 0, 1, 2, 0}},
      {1, {0, 0, 0, 0}},
      {2, {0, 1, 0, 1}},
  };
  for (const Case& c : cases) {
    rt::GameObject* go = Animated(c.frames);
    EXPECT_EQ(Sample(go, static_cast<int>(c.shown.size()) - 1), c.shown) << c.frames << " frames";
    rt::Destroy(go);
    Frames(1);
  }
}

TEST_F(SpriteAnimationsTest, DisablingStopsAtOnceAndEnablingResumesFromTheNextFrameAfterTheDelay) {
  rt::GameObject* go = Animated(3);
  Seconds(0.5 + 0.125);  // one change: frame 1
  ASSERT_EQ(Shown(go), 1);
  go->SetActive(false);
  EXPECT_FALSE(go->GetComponent<SpriteAnimations>()->IsInvoking("StartAnimation"));
  Seconds(2);
  EXPECT_EQ(Shown(go), 1);

  go->SetActive(true);
  Seconds(0.4);
  EXPECT_EQ(Shown(go), 1) << "a fresh startTime before the next change";
  Seconds(0.2);
  EXPECT_EQ(Shown(go), 2);
  Seconds(0.25);
  EXPECT_EQ(Shown(go), 0);
}

TEST_F(SpriteAnimationsTest, AnEmptyListNeverTouchesTheSprite) {
  frames_ = {Square("still")};
  rt::GameObject* go = MakeWith<rt::SpriteRenderer, SpriteAnimations>(
      "broken", [this](rt::SpriteRenderer& renderer, SpriteAnimations& animation) {
        renderer.sprite = frames_[0];
        animation.timeInterval = 0.1f;
      });
  Seconds(1);
  EXPECT_EQ(Shown(go), 0);
}

}  // namespace
}  // namespace skybolt::test
