// The hard-step widget pulse and the smooth breathing scale.
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "game/effects/ScaleObject.h"
#include "game/effects/ScallingAnimation.h"
#include "tests/game/effects/EffectsFixture.h"

namespace skybolt::test {
namespace {

class ScalePulsesTest : public EffectsFixture {};

TEST_F(ScalePulsesTest, ScaleObjectJumpsOnItsAxisOnlyAndBack) {
  struct Case {
    ScaleInAxis axis;
    rt::Vec3 afterFirstJump;  // from (1, 2, 3) with target 1.5, y or x set to 7 just before
  };
  const Case cases[] = {
      {ScaleInAxis::X, {1.5f, 7, 3}},
      {ScaleInAxis::Y, {7, 1.5f, 3}},
  };
  for (const Case& c : cases) {
    rt::GameObject* go =
        MakeWith<rt::RectTransform, ScaleObject>("play_button", [&](rt::RectTransform&, ScaleObject& s) {
          s.targetScaleValue = 1.5f;
          s.startTime = 0.5f;
          s.repeatTime = 1;
          s.scaleInAxis = c.axis;
        });
    rt::Transform& t = go->transform();
    t.SetLocalScale({1, 2, 3});
    Seconds(0.4);
    EXPECT_EQ(t.localScale(), (rt::Vec3{1, 2, 3})) << "no jump before startTime";
    // The other axis is read at each jump, not remembered from the start.
    if (c.axis == ScaleInAxis::X)
      t.SetLocalScale({1, 7, 3});
    else
      t.SetLocalScale({7, 2, 3});
    Seconds(0.2);
    EXPECT_EQ(t.localScale(), c.afterFirstJump) << "first jump goes to the target";
    Seconds(1);
    rt::Vec3 back = c.afterFirstJump;
    (c.axis == ScaleInAxis::X ? back.x : back.y) = c.axis == ScaleInAxis::X ? 1 : 2;
    EXPECT_EQ(t.localScale(), back) << "the second returns to the value at start";
    Seconds(1);
    EXPECT_EQ(t.localScale(), c.afterFirstJump) << "and it keeps alternating";
    rt::Destroy(go);
    Frames(1);
  }
}

TEST_F(ScalePulsesTest, ScallingAnimationGrowsShrinksAndHoldsWhenFrozenOrFlat) {
  auto make = [&](float unit) {
    return MakeWith<ScallingAnimation>("coin", [unit](ScallingAnimation& a) {
      a.unitOfScale = unit;
      a.speed = std::sqrt(3.0f);  // one unit a second on each axis
    });
  };
  rt::GameObject* go = make(0.2f);
  rt::Transform& t = go->transform();
  // Frame counts from the start (the first step runs in the frame it starts),
  // at 1/60 of a unit per frame: up to 1.2, down to 0.8, up again (each turn
  // ends on its target, so a frame may fall a little short).
  struct Sample {
    int frame;
    float scale;
  };
  int frame = 0;
  for (Sample s : {Sample{6, 1.1f}, Sample{12, 1.2f}, Sample{24, 1.0f}, Sample{36, 0.8f}, Sample{44, 0.9f}}) {
    Frames(s.frame - frame);
    frame = s.frame;
    for (float axis : {t.localScale().x, t.localScale().y, t.localScale().z})
      EXPECT_NEAR(axis, s.scale, 0.035f) << "frame " << s.frame;
  }

  rt::Time::timeScale = 0;
  rt::Vec3 held = t.localScale();
  Seconds(1);
  EXPECT_EQ(t.localScale(), held) << "time scale 0 holds the size";
  rt::Time::timeScale = 1;

  rt::GameObject* flat = make(0);
  flat->transform().SetLocalScale({2, 2, 2});
  Seconds(1);
  EXPECT_EQ(flat->transform().localScale(), (rt::Vec3{2, 2, 2})) << "unitOfScale 0 never moves";
}

}  // namespace
}  // namespace skybolt::test
