/*
 * Drives tweens and path followers through whole app frames and checks positions, completion
 * counts and whether handles are still active. Each test creates objects, starts tweens on their
 * transforms and calls Run, whose frame count times frame length gives the elapsed time the
 * expected numbers come from. Handles stay usable after their tween has ended, which is how the
 * tests see that it finished, was killed or lost its target.
 */
#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/TweenRunner.h"
#include "tests/support/TestApp.h"

namespace rt {
namespace {

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() : app(Options()) {}
  static AppOptions Options() { return skytest::BareAppOptions(); }
  GameObject* Object(Vec3 at) {
    GameObject* go = CreateObject("mover");
    go->transform().SetPosition(at);
    return go;
  }
  // Frames of exactly `seconds` each.
  void Run(int frames, float seconds = 0.1f) {
    // Time scale applies on top of `seconds`, so a tween may advance more or less than this per
    // frame.
    for (int i = 0; i < frames; ++i) app.Step(seconds);
  }
  App app;
};

TEST_F(TweenTest, MoveReachesItsTargetExactlyAndCompletesOnce) {
  GameObject* go = Object({0, 0, 87});
  int completions = 0;
  Tween t = Tween::MoveTo(go->transform(), {4, 2, 0}, 1.0f).OnComplete([&] { ++completions; });
  Run(5);
  EXPECT_NEAR(go->transform().position().x, 2, 1e-4) << "linear: halfway at half time";
  // z goes from 87 to 0, so half time leaves 43.5.
  EXPECT_NEAR(go->transform().position().z, 43.5, 1e-3);
  EXPECT_TRUE(t.IsActive());
  Run(5);
  // Compared without tolerance: ten steps of 0.1 must end the tween, and the last one must land on
  // the target itself, not on a rounded sum.
  EXPECT_EQ(go->transform().position(), (Vec3{4, 2, 0}));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t.IsActive());
  Run(3);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, SingleCoordinateMovesLeaveTheOthers) {
  GameObject* go = Object({1, 2, 87});
  Tween::MoveYTo(go->transform(), 40.5f, 0.5f);
  // Both tweens drive one transform at once, so each may write only its own coordinate; z, which
  // neither drives, must stay 87.
  Tween::MoveXTo(go->transform(), -3, 0.5f, Ease::OutQuad);
  Run(10);
  EXPECT_EQ(go->transform().position(), (Vec3{-3, 40.5f, 87}));
}

TEST_F(TweenTest, ScaledTimeDrivesTweens) {
  GameObject* go = Object({0, 0, 0});
  Tween t = Tween::MoveXTo(go->transform(), 10, 1.0f);
  Time::timeScale = 0;
  Run(20);
  EXPECT_EQ(go->transform().position().x, 0) << "time scale 0 holds the tween";
  Time::timeScale = 2;
  Run(2);
  // Two frames of 0.1 s at double time are 0.4 s of a one-second move over 10 units, hence 4.
  EXPECT_NEAR(go->transform().position().x, 4, 1e-4);
  t.SetSpeed(0.5f);
  Run(2);
  // The factors multiply: 0.1 * 2 * 0.5 is 0.1 s per frame, so two frames add 2 units to the 4
  // already covered.
  EXPECT_NEAR(go->transform().position().x, 6, 1e-4) << "its own speed factor on top of the time scale";
}

TEST_F(TweenTest, SpeedTweenChangesARunningMove) {
  GameObject* go = Object({0, 0, 0});
  Tween move = Tween::MoveYTo(go->transform(), 30, 3.0f);
  Tween slow = Tween::SpeedTo(move, 0.1f, 5.0f);
  Run(25);  // 2.5 s: the speed has eased half-way, to 0.55
  EXPECT_NEAR(move.Speed(), 0.55f, 0.02f);
  // The move's own clock ran at the average speed, about 0.78.
  EXPECT_NEAR(move.Elapsed(), 2.5f * 0.78f, 0.1f);
  // At full speed the move would be at 25 by now.
  EXPECT_LT(go->transform().position().y, 30.0f * 2.5f / 3.0f);
  Run(26);
  EXPECT_FALSE(slow.IsActive());
  EXPECT_NEAR(move.Speed(), 0.1f, 1e-5);
  // Easing from 1 to 0.1 averages 0.55, so five seconds advance the move's clock by about 2.75 of
  // its 3 seconds.
  EXPECT_TRUE(move.IsActive()) << "slowed down, the move is not done after 5 s";
  move.Kill();
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(Tween::SpeedTo(move, 1, 1).IsActive()) << "nothing to drive";
}

TEST_F(TweenTest, TweensDieWithTheirTargetOrLink) {
  GameObject* go = Object({0, 0, 0});
  GameObject* owner = Object({0, 0, 0});
  bool completed = false;
  Tween t = Tween::MoveXTo(go->transform(), 10, 1.0f).OnComplete([&] { completed = true; });
  // The control case: its target is never destroyed, so it must outlive the others.
  Tween linked = Tween::MoveXTo(owner->transform(), 10, 1.0f);
  GameObject* other = Object({0, 0, 0});
  // Its own target survives; only the link to `go` can end it.
  Tween viaLink = Tween::MoveYTo(other->transform(), 5, 1.0f).SetLink(*go);
  // Drives the tween `t` rather than an object, so it has to end once `t` has lost its target.
  Tween speed = Tween::SpeedTo(t, 2, 5);
  Destroy(go);
  Run(1);
  Run(1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(viaLink.IsActive());
  EXPECT_FALSE(speed.IsActive());
  EXPECT_TRUE(linked.IsActive());
  // Two more seconds go well past the end of `t`, so a completion that was merely late would show
  // here.
  Run(20);
  EXPECT_FALSE(completed);
}

TEST_F(TweenTest, KillCanCompleteAndCompletionsCanChainMoves) {
  GameObject* go = Object({0, 0, 0});
  int completions = 0;
  Tween t = Tween::MoveXTo(go->transform(), 8, 10.0f).OnComplete([&] { ++completions; });
  Run(1);
  // Killing with true jumps to the end value and runs the completion inside the call; no frame
  // passes before the checks.
  t.Kill(true);
  EXPECT_EQ(go->transform().position().x, 8);
  EXPECT_EQ(completions, 1);

  // Back and forth, each completion starting the next move.
  std::vector<float> ends;
  // The function has to be a named std::function so that the completion can call it again. `x` is
  // captured by value because the parameter is gone by the time the completion runs, while `ends`
  // and `go_to` outlive every frame of the test.
  std::function<void(float)> go_to = [&](float x) {
    Tween::MoveXTo(go->transform(), x, 0.5f).OnComplete([&, x] {
      ends.push_back(x);
      if (ends.size() < 4) go_to(x == 0 ? 8.0f : 0.0f);
    });
  };
  go_to(0);
  // Four moves of five frames each need about 20 frames; the rest leave room for a fifth move to
  // show up if the chain failed to stop.
  Run(30);
  EXPECT_EQ(ends, (std::vector<float>{0, 8, 0, 8}));
  EXPECT_EQ(TweenRunner::Current()->ActiveCount(), 0u);
  EXPECT_EQ(Tween::KillTweensOf(go->transform()), 0);
}

TEST_F(TweenTest, EaseEndsAreExactAndCurvesStayBetween) {
  // Relies on the enum values running from 0 in the order of their names, so a newly added ease is
  // covered as well.
  for (size_t i = 0; i < EnumNames(Ease{}).size(); ++i) {
    Ease e = static_cast<Ease>(i);
    EXPECT_EQ(Evaluate(e, 0), 0) << EnumNames(e)[i];
    EXPECT_EQ(Evaluate(e, 1), 1) << EnumNames(e)[i];
  }
  EXPECT_NEAR(Evaluate(Ease::Linear, 0.25f), 0.25f, 1e-6);
  EXPECT_LT(Evaluate(Ease::InQuad, 0.5f), 0.5f);
  EXPECT_GT(Evaluate(Ease::OutQuad, 0.5f), 0.5f);
}

// Records when its bound operation runs.
class PathListener : public Behaviour {
 public:
  int changes = 0;
  void changePath() { ++changes; }
  void Reflect(Fields& f) override {
    Behaviour::Reflect(f);
    // Registers the method under the name that the path's onCompleteOperation refers to.
    f.Operation("changePath", &PathListener::changePath);
  }
};

TEST_F(TweenTest, PathFollowerWalksItsPointsAndStopsWhenDisabled) {
  GameObject* go = Object({0, 0, 0});
  auto* listener = go->AddComponent<PathListener>();
  auto* path = go->AddComponent<TweenPath>();
  path->points = {{4, 0, 0}, {4, 4, 0}};
  path->duration = 2;  // 8 units of path, 4 per second
  path->onCompleteOperation = "changePath";
  Run(5);
  EXPECT_NEAR(go->transform().position().x, 2, 1e-4);
  Run(10);
  EXPECT_NEAR(go->transform().position().x, 4, 1e-4);
  // 1.5 s at 4 units per second is 6 units: the whole first leg of 4 and 2 up the second.
  EXPECT_NEAR(go->transform().position().y, 2, 1e-4);
  path->SetEnabled(false);
  Run(10);
  EXPECT_NEAR(go->transform().position().y, 2, 1e-4) << "disabled: stays where it is";
  // Moved away while disabled, so the final check proves that the path sets the position itself
  // instead of adding to it.
  go->transform().SetPosition({9, 9, 0});
  EXPECT_EQ(listener->changes, 0);
  path->SetEnabled(true);
  // The half second that was left when the path was disabled is enough, so enabling resumes the
  // walk and does not restart it.
  Run(5);
  EXPECT_TRUE(path->IsComplete());
  EXPECT_EQ(go->transform().position(), (Vec3{4, 4, 0}));
  EXPECT_EQ(listener->changes, 1);
}

TEST_F(TweenTest, PathLoopsAndYoyos) {
  GameObject* go = Object({0, 0, 0});
  auto* path = go->AddComponent<TweenPath>();
  // The object's own position is the start of the path, so one point is enough for a leg from x =
  // 0 to x = 2.
  path->points = {{2, 0, 0}};
  path->duration = 1;
  path->loops = 2;
  path->loopType = PathLoop::Yoyo;
  Run(15);
  // After 1.5 s the second pass, which runs backwards, is half done.
  EXPECT_NEAR(go->transform().position().x, 1, 1e-4) << "half-way back";
  Run(5);
  EXPECT_NEAR(go->transform().position().x, 0, 1e-4);
  EXPECT_TRUE(path->IsComplete());
}

}  // namespace
}  // namespace rt
