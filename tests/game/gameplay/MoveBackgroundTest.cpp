// The scrolling background: one candidate chosen at start, the offset taken
// from the clock, and speed changes relative to the normal speed.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/effects/MoveBackground.h"
#include "tests/game/core/GameCoreFixture.h"

namespace skybolt::test {
namespace {

// Builds a mover in code with a chosen number of image candidates, lets it start for one frame and
// compares its texture offset with the clock. The random seed is fixed for each start, so the
// background picked is repeatable. The image that the offset is read from is set only once that
// first frame has run.
class MoveBackgroundTest : public GameCoreFixture {
 protected:
  MoveBackground* mover = nullptr;
  std::vector<rt::GameObject*> backgrounds;

  // Candidates and speed are filled in before the frame runs, since the mover then picks one
  // candidate and takes the given speed as its normal speed.
  void StartBackground(int candidates, float speed, uint64_t seed = 1) {
    StartApp();
    rt::Random::InitState(seed);
    backgrounds.clear();
    mover = Make<MoveBackground>("MoveBackground");
    for (int i = 0; i < candidates; ++i) {
      rt::GameObject* go = rt::World::Current().CreateObject("background_" + std::to_string(i + 1));
      go->AddComponent<rt::Image>();
      backgrounds.push_back(go);
      mover->mainBackgroundObjects.push_back(go);
    }
    mover->textureOffSetSpeed = speed;
    Frames(1);
  }
  float OffsetY() const { return mover->mainBackgroundImage->material().mainTextureOffset.y; }
  int Shown() const {
    int shown = 0;
    for (rt::GameObject* go : backgrounds) shown += go->activeSelf();
    return shown;
  }
};

TEST_F(MoveBackgroundTest, OneCandidateIsShownAndASingleOneAlways) {
  std::set<int> chosen;
  // Seeds 1 to 12 are fixed, so the check below that more than one background turns up cannot fail
  // by chance.
  for (int run = 0; run < 12; ++run) {
    StartBackground(3, 0.1f, static_cast<uint64_t>(run) + 1);
    EXPECT_EQ(Shown(), 1);
    EXPECT_TRUE(backgrounds[static_cast<size_t>(mover->currentIndex)]->activeSelf());
    EXPECT_EQ(mover->mainBackgroundImage.Get(),
              backgrounds[static_cast<size_t>(mover->currentIndex)]->GetComponent<rt::Image>());
    chosen.insert(mover->currentIndex);
  }
  EXPECT_GT(chosen.size(), 1u);
  StartBackground(1, 0.1f);
  EXPECT_EQ(mover->currentIndex, 0);
  EXPECT_TRUE(backgrounds[0]->activeSelf());
}

TEST_F(MoveBackgroundTest, TheOffsetIsTheClockTimesTheSpeedAndPauseFreezesIt) {
  StartBackground(2, 0.1f);
  Seconds(2);
  EXPECT_NEAR(OffsetY(), rt::Time::time * 0.1, 1e-5);
  // Frames still run at time scale 0 but the clock stands still, and so does an offset computed
  // from it.
  rt::Time::timeScale = 0;
  float frozen = OffsetY();
  Seconds(1);
  EXPECT_FLOAT_EQ(OffsetY(), frozen);
}

TEST_F(MoveBackgroundTest, SpeedChangesAreAbsoluteAndJumpTheTexture) {
  struct Case {
    const char* what;
    float normal;
    std::vector<void (MoveBackground::*)()> calls;
    float expected;
  };
  // Speeding up gives the normal speed plus 0.1 and slowing down the normal speed minus 0.05,
  // whatever the current speed is: 0.2 becomes 0.3 and stays there on a second call, and 0.03
  // becomes -0.02.
  const Case cases[] = {
      {"speed up", 0.2f, {&MoveBackground::BackgroundSpeedUp}, 0.3f},
      {"two speed-ups do not stack",
       0.2f,
       {&MoveBackground::BackgroundSpeedUp, &MoveBackground::BackgroundSpeedUp},
       0.3f},
      {"slow down", 0.2f, {&MoveBackground::BackgroundSpeedDown}, 0.15f},
      {"back to normal",
       0.2f,
       {&MoveBackground::BackgroundSpeedUp, &MoveBackground::BackgroundNormalSpeed},
       0.2f},
      {"slow below 0.05 scrolls backwards", 0.03f, {&MoveBackground::BackgroundSpeedDown}, -0.02f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartBackground(1, c.normal);
    // Time has to pass first, or the jump would be too small to see: after about 10 s, going from
    // 0.2 to 0.3 moves the offset from about 2 to 3 in one frame, where adding up per frame would
    // move it only slightly.
    Seconds(10);
    double before = OffsetY();
    for (auto call : c.calls) (mover->*call)();
    EXPECT_NEAR(mover->textureOffSetSpeed, c.expected, 1e-6);
    // The normal speed must survive each change, because the later changes and the way back are
    // computed from it.
    EXPECT_FLOAT_EQ(mover->defaultTextureOffSetSpeed, c.normal);
    Frames(1);
    EXPECT_NEAR(OffsetY() - before, rt::Time::time * c.expected - before, 1e-4)
        << "recomputed, not accumulated";
  }
}

}  // namespace
}  // namespace skybolt::test
