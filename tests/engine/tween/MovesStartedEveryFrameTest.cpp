// The level's end flies the jet off the top by starting a new move of its y and
// a new slow-down of that move on every frame until the jet is there. Many
// moves then drive one transform at once: the newest is applied last and wins,
// the jet never overshoots, and old moves finish, so the count stays bounded.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/App.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "tests/support/TestApp.h"

namespace {

constexpr float kTop = 40.5f;

class FlyOff : public rt::Behaviour {
 public:
  void Update() override {
    if (transform().position().y >= kTop) return;
    rt::Tween move = rt::Tween::MoveYTo(transform(), kTop, 3, rt::Ease::Linear);
    rt::Tween::SpeedTo(move, 0.1f, 5, rt::Ease::Linear);
  }
};

rt::AppOptions Options() { return skytest::BareAppOptions(); }

TEST(MovesStartedEveryFrame, TheNewestMoveWinsAndOldOnesFinish) {
  rt::App app(Options());
  auto* jet = rt::CreateObject("jet");
  jet->transform().SetPosition({-77, 20, 87});
  jet->AddComponent<FlyOff>();
  float previous = 20, highest = 20;
  size_t mostTweens = 0;
  for (int frame = 0; frame < 60 * 20; ++frame) {
    app.Step(1 / 60.0f);
    float y = jet->transform().position().y;
    EXPECT_GE(y, previous - 1e-4f) << "frame " << frame << ": never pulled back by an older move";
    previous = y;
    highest = std::max(highest, y);
    mostTweens = std::max(mostTweens, rt::TweenRunner::Current()->ActiveCount());
  }
  EXPECT_LE(highest, kTop);
  // Each newest move covers a 180th of the remaining way per frame: the jet closes
  // in on the top without ever quite reaching it, so such a loop does not end.
  EXPECT_NEAR(previous, kTop, 0.05f) << "the jet gets there";
  EXPECT_LT(mostTweens, 2000u) << "moves end after their slowed-down duration";
  EXPECT_FLOAT_EQ(jet->transform().position().x, -77) << "a y move leaves x alone";

  // A frozen game (an ad on screen) advances no tween: each frame adds two more.
  size_t before = rt::TweenRunner::Current()->ActiveCount();
  rt::Time::timeScale = 0;
  for (int frame = 0; frame < 60; ++frame) app.Step(1 / 60.0f);
  size_t after = rt::TweenRunner::Current()->ActiveCount();
  EXPECT_EQ(after, before + 120);
}

}  // namespace
