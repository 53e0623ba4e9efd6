// The autopilot in the shipped gameplay scenes: it flies through the pointer,
// dodges a shot that would hit a still jet, answers the continue offer by its
// setting, ends the tutorial, restarts when replaying, and lets go when off.
#include <gtest/gtest.h>

#include "engine/data/Template.h"
#include "engine/input/InputSystem.h"
#include "game/autopilot/Autopilot.h"
#include "game/enemies/AlertFireBallManager.h"
#include "game/enemies/EnemyManager.h"
#include "game/gameplay/GameContoller.h"
#include "game/gameplay/JetFighterDragControl.h"
#include "game/gameplay/PlayerController.h"
#include "tests/game/gameplay/GameplayFixture.h"
#include "tests/support/TestApp.h"

namespace skybolt::test {
namespace {

class AutopilotTest : public GameplayFixture {
 protected:
  // A later run with nothing spawning, so a test decides what is in the air.
  void StartQuietRun(int buildIndex = 3) {
    StartLaterRun(buildIndex);
    if (auto* enemies = Get<EnemyManager>("enemy_manager")) enemies->CancelEnemyTheInvoke();
    if (auto* alerts = Get<AlertFireBallManager>("alert_fireball_manager")) alerts->CancelTheAllInvoke();
  }
  bool Dragging() { return Get<JetFighterDragControl>("jet_1")->dragging; }
  rt::Vec3 JetAt() { return Object("jet_1")->transform().position(); }
};

TEST_F(AutopilotTest, ItGrabsTheJetThroughTheInputSteersItAndLetsGoWhenOff) {
  StartQuietRun();
  const rt::Vec3 start = JetAt();
  Frames(5);
  EXPECT_FALSE(Dragging()) << "nothing happens until it is engaged";

  Autopilot::engaged = true;
  Frames(3);
  EXPECT_TRUE(Dragging());
  EXPECT_EQ(rt::InputSystem::Current()->PressTarget(), Object("jet_1"));
  // Without anything in the air it waits low in the middle: the jet barely moves.
  Seconds(1);
  EXPECT_NEAR(JetAt().x, start.x, 0.5f);
  EXPECT_NEAR(JetAt().y, 3, 0.5f);

  Autopilot::engaged = false;
  Frames(2);
  EXPECT_FALSE(Dragging());
  EXPECT_FALSE(rt::InputSystem::Current()->PointerHeld());
}

// A row of shots falling on the jet's column: a still jet loses a heart, the
// autopilot's jet does not. The still jet shows the shots would have hit.
TEST_F(AutopilotTest, ItDodgesShotsThatWouldHitAStillJet) {
  for (bool engaged : {false, true}) {
    SCOPED_TRACE(engaged ? "autopilot" : "still jet");
    StartQuietRun();
    Autopilot::engaged = engaged;
    Frames(3);
    const rt::Vec3 jet = JetAt();
    rt::Template shot = rt::Template::Load("@enemy_fire/bullet_orb");
    ASSERT_TRUE(shot);
    for (float dx : {-0.6f, -0.3f, 0.0f, 0.3f, 0.6f}) rt::Instantiate(shot, {jet.x + dx, 12, 87});
    Seconds(3);
    EXPECT_EQ(PlayerController::playerHealth, engaged ? 3 : 2);
  }
}

class AutopilotContinueTest : public AutopilotTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AutopilotContinueTest, TheContinueOfferIsTakenOrDeclinedBySetting) {
  const bool take = GetParam();
  StartQuietRun();
  LetAdsLoad();
  Autopilot::engaged = true;
  Autopilot::takeContinue = take;
  Frames(3);
  Get<PlayerController>("jet_1")->FireBallHit();
  Frames(1);
  ASSERT_TRUE(Active("playerRestoreDialog"));
  Seconds(1);
  if (!take) {
    EXPECT_TRUE(Active("gameOverDialog"));
    EXPECT_FALSE(Active("jet_1"));
    return;
  }
  EXPECT_EQ(ShownAd(), "rewarded");
  // The ad pays after its watch time; then the autopilot closes it and flies on.
  Seconds(6);
  EXPECT_EQ(ShownAd(), nullptr);
  EXPECT_TRUE(Active("jet_1"));
  EXPECT_EQ(PlayerController::playerHealth, 3);
  EXPECT_FALSE(Active("gameOverDialog"));
  Frames(3);
  EXPECT_TRUE(Dragging());
}

INSTANTIATE_TEST_SUITE_P(TakeOrDecline, AutopilotContinueTest, ::testing::Bool());

TEST_F(AutopilotTest, WithoutAnAdTheOfferIsDeclinedAfterTheNotice) {
  StartQuietRun();
  rt::AdNetwork::Current()->SetFill(false);
  Autopilot::engaged = true;
  Frames(3);
  Get<PlayerController>("jet_1")->FireBallHit();
  Seconds(2);
  EXPECT_FALSE(Active("videoNotAvailableDialog"));
  EXPECT_FALSE(Active("playerRestoreDialog"));
  EXPECT_TRUE(Active("gameOverDialog"));
}

TEST_F(AutopilotTest, ItEndsTheTutorialAndReplaysAfterAGameOver) {
  StartRun(3);  // a first run: the tutorial shows
  ASSERT_TRUE(Active("jetTutorialBG"));
  Autopilot::engaged = true;
  Autopilot::replay = true;
  Autopilot::takeContinue = false;
  Seconds(1);
  EXPECT_FALSE(Active("jetTutorialBG"));
  EXPECT_TRUE(Dragging());

  const rt::Ref<GameContoller> firstRun = Get<GameContoller>("game_controller");
  Get<PlayerController>("jet_1")->FireBallHit();
  Seconds(2);  // declined, game over, an interstitial closed, Restart pressed
  EXPECT_FALSE(firstRun) << "the scene was loaded again";
  EXPECT_NE(Get<GameContoller>("game_controller"), nullptr);
  EXPECT_FALSE(Active("gameOverDialog"));
  Frames(5);
  EXPECT_TRUE(Dragging());
}

TEST(AutopilotLaunchTest, TheLaunchFlagEngagesItAndReplaysAsAnAttractMode) {
  RegisterGameTypes();
  for (bool flag : {false, true}) {
    rt::AppOptions options = skytest::BareAppOptions();
    options.autopilot = flag;
    rt::App app(options);
    EXPECT_EQ(Autopilot::engaged, flag);
    EXPECT_EQ(Autopilot::replay, flag);
    EXPECT_TRUE(Autopilot::takeContinue);
  }
}

}  // namespace
}  // namespace skybolt::test
