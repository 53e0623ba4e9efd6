/*
 * Plays curve-driven animations on real objects in a bare app and checks the resulting transform
 * after a counted number of frames. Make places an object with an Animation, Set fills its fields
 * from JSON, and Run steps the app. Frame counts are one higher than the clip time suggests,
 * because the first frame shows time 0.
 */
#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Animation.h"
#include "tests/support/TestApp.h"

namespace {

rt::AppOptions Options() { return skytest::BareAppOptions(); }

class AnimationTest : public ::testing::Test {
 protected:
  rt::App app{Options()};
  rt::Animation* Make(rt::Vec3 at) {
    auto* go = rt::CreateObject("enemy");
    go->transform().SetLocalPosition(at);
    return go->AddComponent<rt::Animation>();
  }
  // Writes by field name through reflection, as data would; an empty result means the write
  // succeeded.
  void Set(rt::Animation* a, const char* field, const char* json) {
    EXPECT_EQ(rt::WriteField(*a, field, rt::Json::parse(json)), "") << field;
  }
  // Frames of a tenth of a second: frame n shows the pose of clip time (n - 1) / 10.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) app.Step(0.1f);
  }
  static float X(rt::Animation* a) { return a->transform().localPosition().x; }
};

TEST_F(AnimationTest, ALoopSwaysAroundTheObjectsOwnPlace) {
  rt::Animation* sway = Make({5, 3, 87});
  Set(sway, "offsetX", "[[0, 0], [1, 1], [2, 0]]");
  EXPECT_FLOAT_EQ(sway->length(), 2);
  Run(1);
  EXPECT_FLOAT_EQ(X(sway), 5) << "the first frame shows the first pose";
  Run(5);
  EXPECT_NEAR(X(sway), 5.5f, 1e-4);
  // Sixteen frames have run, so clip time is 1.5 and the offset is 0.5, added to the starting x of
  // 5.
  Run(10);
  EXPECT_NEAR(X(sway), 5.5f, 1e-4) << "1.5 s: on the way back";
  Run(5);
  EXPECT_NEAR(X(sway), 5, 1e-4) << "2 s: the loop starts again";
  EXPECT_FLOAT_EQ(sway->transform().localPosition().y, 3) << "an empty channel is left alone";
  EXPECT_FLOAT_EQ(sway->transform().localPosition().z, 87);
}

TEST_F(AnimationTest, DisablingOrFreezingTimeHoldsThePose) {
  rt::Animation* sway = Make({0, 0, 87});
  Set(sway, "offsetX", "[[0, 0], [1, 1]]");
  Run(4);  // clip time 0.3 shown, 0.4 next
  sway->SetEnabled(false);
  Run(5);
  EXPECT_NEAR(X(sway), 0.3f, 1e-4);
  sway->SetEnabled(true);
  Run(1);
  EXPECT_NEAR(X(sway), 0.4f, 1e-4) << "resumes where it was";
  rt::Time::timeScale = 0;
  Run(5);
  // The clip had already moved on to 0.5 when time froze, so the first frozen frame shows that
  // pose and the other four hold it.
  EXPECT_NEAR(X(sway), 0.5f, 1e-4);
  rt::Time::timeScale = 1;
}

TEST_F(AnimationTest, WrapModesAndTheOtherChannels) {
  struct Case {
    rt::WrapMode mode;
    // Loop wraps 2.5 to 0.5 and gives 0.25, PingPong runs back to 1.5 and gives 0.75, Once holds
    // the end value 1.
    float at25;  // x after 2.5 s of a ramp from 0 to 1 over 2 s
  } cases[] = {{rt::WrapMode::Loop, 0.25f}, {rt::WrapMode::PingPong, 0.75f}, {rt::WrapMode::Once, 1}};
  for (const Case& c : cases) {
    rt::Animation* a = Make({0, 0, 0});
    Set(a, "offsetX", "[[0, 0], [2, 1]]");
    a->wrapMode = c.mode;
    Run(26);
    EXPECT_NEAR(X(a), c.at25, 1e-4) << rt::EnumNames(c.mode)[static_cast<int>(c.mode)];
    rt::Destroy(a->gameObject());
  }

  rt::Animation* pulse = Make({0, 0, 0});
  pulse->transform().SetLocalScale({2, 3, 1});
  Set(pulse, "scale", "[[0, 1], [1, 2]]");
  Set(pulse, "rotationZ", "[[0, 0], [1, 90]]");
  Set(pulse, "wrapMode", "\"Once\"");
  Run(20);
  EXPECT_TRUE(pulse->IsFinished());
  // The curve's end value 2 multiplies the object's own x and y scale, 2 and 3, while z stays 1.
  EXPECT_EQ(pulse->transform().localScale(), (rt::Vec3{4, 6, 1}));
  EXPECT_NEAR(pulse->transform().localEulerAngles().z, 90, 1e-3);
}

}  // namespace
