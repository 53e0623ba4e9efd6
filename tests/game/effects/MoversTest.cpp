// The spinner, the drifting mover, the point walker and the swing.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenPath.h"
#include "game/effects/CloudDrift.h"
#include "game/effects/MyMover.h"
#include "game/effects/Rotator.h"
#include "game/effects/moveOnPoints.h"
#include "game/effects/wingsMovement.h"
#include "tests/game/effects/EffectsFixture.h"

namespace skybolt::test {
namespace {

// Puts one motion behaviour at a time on an object built in code, steps the app for a number of
// frames or seconds, and compares the position or angle with a value worked out by hand. MakeWith
// fills in the fields before any hook runs, so a behaviour never starts with unset values. Time
// scale is global, and several tests set it to 0 to see which motions freeze. Loops destroy their
// object and step a frame, so each row begins without the previous one.
class MoversTest : public EffectsFixture {
 protected:
  // Local z rotation in degrees.
  static float ZAngle(const rt::Transform& t) { return t.localEulerAngles().z; }
};

// The turn is the angle times the speed once per frame, with no frame time in it: 10 at speed 2
// gives 20 after one frame and 40 after two. Time scale 0 therefore does not stop it, unlike the
// other movers here.
TEST_F(MoversTest, RotatorTurnsPerFrameWhateverTheTimeScale) {
  struct Case {
    rt::Vec3 angle;
    float speed;
    float timeScale;
    float zAfterOneFrame;
  };
  const Case cases[] = {
      {{0, 0, 90}, 1, 1, 90},
      {{0, 0, 90}, 1, 0, 90},
      {{0, 0, 10}, 2, 1, 20},
      {{0, 0, 10}, 2, 1.2f, 20},
  };
  for (const Case& c : cases) {
    rt::Time::timeScale = c.timeScale;
    rt::GameObject* go = MakeWith<Rotator>("coin", [&](Rotator& r) {
      r.rotationAngle = c.angle;
      r.speed = c.speed;
    });
    Frames(1);
    EXPECT_NEAR(ZAngle(go->transform()), c.zAfterOneFrame, 1e-3f) << c.timeScale;
    Frames(1);
    // The remainder keeps the expected angle below a full turn. The present rows reach 180 at
    // most, so it matters only for larger ones.
    EXPECT_NEAR(ZAngle(go->transform()), std::fmod(2 * c.zAfterOneFrame, 360.0f), 1e-3f) << c.timeScale;
    rt::Destroy(go);
    Frames(1);
  }
}

// Speed does two things in these rows: it scales the motion, and it sets how quickly the sideways
// part fades. At speed 1 the x part is gone within the first frame; at 0.5 it halves each frame.
// The y part is kept.
TEST_F(MoversTest, MyMoverLosesItsSidewaysPartAndStopsWhenFrozen) {
  struct Case {
    rt::Vec3 direction;
    float speed;
    float timeScale;
    rt::Vec3 afterOneSecond;
  };
  const Case cases[] = {
      {{1, 2, 0}, 1, 1, {0, 2, 0}},            // x is gone on the first frame
      {{1, 2, 0}, 1, 0, {0, 0, 0}},            // frozen
      {{0, -3, 0}, 2, 1, {0, -6, 0}},          // speed multiplies the motion
      {{1.2f, 0, 0}, 0.5f, 1, {0.01f, 0, 0}},  // halves every frame: (0.6 + 0.3 + ...) x 0.5 / 60
  };
  for (const Case& c : cases) {
    rt::Time::timeScale = c.timeScale;
    rt::GameObject* go = MakeWith<MyMover>("drift", [&](MyMover& m) {
      m.directionOfMovement = c.direction;
      m.speed = c.speed;
    });
    Seconds(1);
    rt::Vec3 p = go->transform().position();
    EXPECT_NEAR(p.x, c.afterOneSecond.x, 1e-3f) << c.direction.x << " " << c.speed;
    // The margin is smaller than one frame of travel, which is 2 / 60 = 0.033 in the first row, so
    // a single frame too many or too few fails.
    EXPECT_NEAR(p.y, c.afterOneSecond.y, 0.02f) << c.direction.y << " " << c.speed;
    rt::Destroy(go);
    Frames(1);
  }
}

// The index names the point being walked to. In the second row the walker reaches its points at
// about 1, 2 and 3.41 s, so the samples at 1.05, 2.05 and 3.05 s read 1, 2 and 2. By 4.05 s it has
// wrapped to 0, and by 5.05 s it is past the first point again and reads 1.
TEST_F(MoversTest, MoveOnPointsWalksItsLoopOnlyOnceStarted) {
  struct Case {
    std::vector<rt::Vec3> points;
    std::vector<int> indices;  // currentIndex after each second
  };
  // 1 unit a second from the origin; each leg is one unit long.
  const Case cases[] = {
      {{{1, 0, 0}}, {0, 0, 0}},
      {{{1, 0, 0}, {1, 1, 0}, {0, 0, 0}}, {1, 2, 2, 0, 1}},  // the last leg is 1.41 long
  };
  for (const Case& c : cases) {
    rt::GameObject* go =
        MakeWith<moveOnPoints>("walker", [&](moveOnPoints& m) { m.allPointstoMove = c.points; });
    auto* walker = go->GetComponent<moveOnPoints>();
    Seconds(1);
    EXPECT_EQ(go->transform().position(), (rt::Vec3{0, 0, 0})) << "nothing before startMoving";
    walker->startMoving = true;
    std::vector<int> indices;
    for (size_t i = 0; i < c.indices.size(); ++i) {
      // The extra 0.05 s moves every sample just past the moment of arrival, so rounding in the
      // steps cannot decide which index is seen.
      Seconds(i == 0 ? 1.05 : 1.0);
      // The field is read by its name as text, so renaming it breaks this test when it runs, not
      // when it is compiled.
      indices.push_back(rt::ReadField(*walker, "currentIndex")->get<int>());
    }
    EXPECT_EQ(indices, c.indices) << c.points.size() << " points";
    if (c.points.size() == 1) {
      EXPECT_EQ(go->transform().position(), c.points[0]) << "stays on its one point";
    }
    rt::Destroy(go);
    Frames(1);
  }
}

// Two components could move this object. changePath has to switch the TweenPath off as well as
// start the walk, or both would write the position.
TEST_F(MoversTest, ChangePathHandsOverFromTheTweenPathAndTimeScaleZeroStopsTheWalk) {
  rt::GameObject* go =
      MakeWith<rt::TweenPath, moveOnPoints>("enemy", [](rt::TweenPath& path, moveOnPoints& m) {
        path.points = {{0, -10, 0}};
        path.duration = 10;
        m.allPointstoMove = {{5, 0, 0}};
      });
  Seconds(1);
  EXPECT_LT(go->transform().position().y, -0.5f) << "the authored path moves it first";
  go->GetComponent<moveOnPoints>()->changePath();
  EXPECT_FALSE(go->GetComponent<rt::TweenPath>()->enabled());
  EXPECT_TRUE(go->GetComponent<moveOnPoints>()->startMoving);
  rt::Vec3 from = go->transform().position();
  Seconds(0.5);
  rt::Vec3 now = go->transform().position();
  EXPECT_NEAR(rt::Distance(from, now), 0.5f, 0.02f);
  // The distance alone proves little, because the tween also covers about one unit a second.
  // Getting closer to (5, 0, 0) shows that the walker is in charge.
  EXPECT_LT(rt::Distance(now, {5, 0, 0}), rt::Distance(from, {5, 0, 0})) << "towards its own point";

  rt::Time::timeScale = 0;
  Seconds(1);
  EXPECT_EQ(go->transform().position(), now);
}

TEST_F(MoversTest, WingsSwingOutAndBackInSixTenthsAndHoldWhenFrozen) {
  auto make = [&](int degrees) {
    // WriteField sets the field by name and returns text that is empty on success, so a wrong name
    // or type fails here and not later as a wing that never moves.
    rt::GameObject* go = MakeWith<wingsMovement>(
        "wing", [degrees](wingsMovement& w) { EXPECT_TRUE(rt::WriteField(w, "rotation", degrees).empty()); });
    // Set after construction but before the first frame, which is when the swing takes its rest
    // orientation.
    go->transform().SetLocalEulerAngles({0, 0, 10});
    return go;
  };
  rt::GameObject* still = make(0);
  rt::GameObject* wing = make(30);
  Frames(1);  // both start from their rest orientation of 10 degrees
  // With a rest angle of 10 and a rotation of 30 the wing is at 40 after 0.3 s, 25 after 0.45 s
  // and 10 after 0.6 s. It turns about 1.7 degrees per frame, so the margin of 2.5 forgives being
  // one frame off but not two.
  Seconds(0.3);
  EXPECT_NEAR(ZAngle(wing->transform()), 40, 2.5f) << "out by 30 degrees in 0.3 s";
  Seconds(0.15);
  EXPECT_NEAR(ZAngle(wing->transform()), 25, 2.5f) << "half way back";
  Seconds(0.15);
  EXPECT_NEAR(ZAngle(wing->transform()), 10, 2.5f) << "back at rest after 0.6 s";
  EXPECT_NEAR(ZAngle(still->transform()), 10, 1e-3f) << "rotation 0 keeps its orientation";

  // Freezes the wing in the middle of its next swing, where any further movement would show at
  // once.
  Seconds(0.15);
  rt::Time::timeScale = 0;
  float held = ZAngle(wing->transform());
  Seconds(1);
  EXPECT_NEAR(ZAngle(wing->transform()), held, 1e-4f);
  rt::Time::timeScale = 1;

  // Shown again after a deactivation, it swings again.
  wing->SetActive(false);
  Frames(1);
  wing->SetActive(true);
  Seconds(1.0);
  std::vector<float> seen;
  // Six samples 0.1 s apart cover the 0.6 s period. At worst they miss both ends by 0.05 s, which
  // for an even swing gives 15 and 35, still more than 15 degrees apart.
  for (int i = 0; i < 6; ++i) {
    seen.push_back(ZAngle(wing->transform()));
    Seconds(0.1);
  }
  auto [lo, hi] = std::minmax_element(seen.begin(), seen.end());
  EXPECT_GT(*hi - *lo, 15) << "still swinging";
  // The limits sit one degree outside the range of 10 to 40. If reactivation took the current
  // angle as a new rest position, the swing would shift beyond them.
  EXPECT_LT(*hi, 41);
  EXPECT_GT(*lo, 9);
}

TEST_F(MoversTest, ACloudDriftsDownComesBackAboveTheTopAndLeavesEveryRandomStreamAlone) {
  rt::Random::InitState(5);
  // A copy, so the stream's next draw can be compared after the cloud has run.
  rt::Random::Stream visualBefore = rt::Random::Visual();
  rt::GameObject* go =
      MakeWith<rt::SpriteRenderer, CloudDrift>("cloud", [&](rt::SpriteRenderer& r, CloudDrift& c) {
        r.sprite = Square("cloud_a");
        // With one sprite to choose from, the new look is known although the choice is random.
        c.sprites = {Square("cloud_b")};
        c.speed = 6;
        c.wind = 0;
        c.bottom = -10;
        c.top = 20;
        c.xRange = {-2, 2};
      });
  Seconds(1);
  const float y = go->transform().position().y;
  EXPECT_LT(y, -4.5f) << "drifts down at about its speed";
  EXPECT_GT(y, -7.5f);
  // At about 6 units a second the cloud would be near -12 by now, past the bottom of -10, so it
  // must have returned. The limit of 12 leaves room for the distance it has drifted down again
  // from the top of 20.
  Seconds(1);
  const rt::Vec3 back = go->transform().position();
  EXPECT_GE(back.y, 12) << "back above the top";
  EXPECT_GE(back.x, -2);
  EXPECT_LE(back.x, 2);
  const auto* renderer = go->GetComponent<rt::SpriteRenderer>();
  EXPECT_EQ(renderer->sprite.name(), "cloud_b") << "with a new look";
  // A fresh stream with the same seed gives the number the shared stream should give next. Had the
  // cloud drawn from it, the two would have moved apart.
  rt::Random::Stream seeded;
  seeded.engine.seed(5);
  EXPECT_EQ(rt::Random::Range(0, 1000000), seeded.Range(0, 1000000)) << "the seeded stream is untouched";
  EXPECT_EQ(rt::Random::Visual().Range(0, 1000000), visualBefore.Range(0, 1000000))
      << "so is the visual one, which shakes the camera";
}

}  // namespace
}  // namespace skybolt::test
