// The player's jet: the class-level flags, the jet hit rule with its shield and
// grace period, the three endings of a life, shield, magnet and wingmen.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/gameplay/JetFighterDragControl.h"
#include "game/gameplay/PlayerController.h"
#include "game/jet/JetHitRule.h"
#include "tests/game/gameplay/JetRig.h"

namespace skybolt::test {
namespace {

// Tests the jet on two levels: the hit rule called directly with a table of states, and the whole
// controller driven by hits, pickups and the passing of time. Hearts, shield and grace period are
// class-level flags shared by the rule and the controller, and the jet's start resets them, so a
// test sets them after StartJet. Several effects end by a timer of random length, so the waits are
// chosen to fall outside the possible range.
class PlayerControllerTest : public JetRigFixture {};

TEST_F(PlayerControllerTest, StartRegistersTheJetAndGivesThreeHeartsWithoutShieldOrMagnet) {
  StartApp();
  EXPECT_EQ(PlayerController::playerHealth, 0);  // as at program load
  PlayerController::isShieldEnable = true;
  PlayerController::isUntouchable = true;
  PlayerController::isPlayerRevive = true;
  // Starts the app again and then the jet. The hearts come from the jet's own start, as they were
  // 0 with the app alone.
  StartJet();
  EXPECT_EQ(gm->currentPlayerObject.Get(), &jet->gameObject());
  EXPECT_EQ(PlayerController::playerHealth, 3);
  EXPECT_FALSE(PlayerController::isShieldEnable);
  EXPECT_FALSE(PlayerController::isUntouchable);
  EXPECT_FALSE(PlayerController::isPlayerRevive);
  EXPECT_FALSE(PlayerController::isMegnaticEnable);
  EXPECT_FALSE(shieldButton->interactable);
  EXPECT_FALSE(magneticField->activeSelf());
}

// Shield and revive are the flags before the hit; the fields from outcome on are what it must
// leave behind.
struct HitCase {
  const char* what;
  int health;
  bool shield;
  bool revive;
  JetHit hit;
  JetHitOutcome outcome;
  // A fatal hit leaves the count as it was; only a lost heart lowers it.
  int healthAfter;
  bool shakes;
  bool jetShown;  // a fatal hit that offers a continue hides the jet for the offer
};

// Fatal at any number of hearts and not stopped by the shield, but the grace period still spares
// the jet.
constexpr JetHit kFireball{.fatalBelowHealth = JetHit::kAlwaysFatal, .shieldStops = false};
// Ignores the grace period and makes no continue offer, so the jet stays visible. It also shakes
// the camera on a fatal hit, which a default hit does not.
constexpr JetHit kLevelShot{.graceSpares = false, .offerContinue = false, .shakeOn = {true, true, true}};

TEST_F(PlayerControllerTest, JetHitRule) {
  // The grace period spares the jet from fatal hits only: with 3 hearts a default hit still takes
  // one. The threshold is compared with the hearts before the hit, so with fatalBelowHealth 2 a
  // jet on 2 hearts drops to 1, and a jet on 1 is lost.
  const HitCase cases[] = {
      {"fatal, shield on: only the camera shakes",
       0,
       true,
       false,
       {},
       JetHitOutcome::Shielded,
       0,
       true,
       true},
      {"fatal in the grace period: nothing", 0, false, true, {}, JetHitOutcome::Spared, 0, false, true},
      {"fatal: the continue offer", 0, false, false, {}, JetHitOutcome::Fatal, 0, false, false},
      {"non-fatal, shield on: hearts stay", 2, true, false, {}, JetHitOutcome::Shielded, 2, true, true},
      {"non-fatal: a heart and a shield", 2, false, false, {}, JetHitOutcome::HeartLost, 1, true, true},
      {"non-fatal in the grace period still costs a heart",
       3,
       false,
       true,
       {},
       JetHitOutcome::HeartLost,
       2,
       true,
       true},
      {"third blow of a level enemy",
       1,
       false,
       false,
       {.fatalBelowHealth = 2},
       JetHitOutcome::Fatal,
       1,
       false,
       false},
      {"second blow of a level enemy",
       2,
       false,
       false,
       {.fatalBelowHealth = 2},
       JetHitOutcome::HeartLost,
       1,
       true,
       true},
      {"a fireball goes through the shield", 3, true, false, kFireball, JetHitOutcome::Fatal, 3, false,
       false},
      {"a fireball passes in the grace period", 3, true, true, kFireball, JetHitOutcome::Spared, 3, false,
       true},
      {"the level's shot: no grace, and the hazard ends the run itself", 0, false, true, kLevelShot,
       JetHitOutcome::Fatal, 0, true, true},
      {"a hazard that does not shake",
       2,
       false,
       false,
       {.shakeOn = {false, false, false}},
       JetHitOutcome::HeartLost,
       1,
       false,
       true},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh jet for each case, since a fatal hit may have hidden the last one.
    StartJet();
    PlayerController::playerHealth = c.health;
    PlayerController::isShieldEnable = c.shield;
    PlayerController::isPlayerRevive = c.revive;
    // The request is class-level and could be left over from the case before.
    CameraShake::start = false;
    EXPECT_EQ(ApplyJetHitRule(jet->gameObject(), c.hit), c.outcome);
    EXPECT_EQ(PlayerController::playerHealth, c.healthAfter);
    EXPECT_EQ(CameraShake::start, c.shakes);
    EXPECT_EQ(jet->gameObject().activeSelf(), c.jetShown);
    if (c.outcome == JetHitOutcome::HeartLost) {
      EXPECT_TRUE(PlayerController::isShieldEnable);
    }
  }
}

TEST_F(PlayerControllerTest, FatalTestsByHazardThreshold) {
  // (health, fatal below 1 hearts, fatal below 2 hearts)
  const int table[][3] = {{3, 0, 0}, {2, 0, 0}, {1, 0, 1}, {0, 1, 1}, {-1, 1, 1}};
  // No jet is needed, as IsFatal reads only the class-level hearts. The comparison is strict: 1
  // heart is fatal below 2 but not below 1.
  for (const auto& row : table) {
    PlayerController::playerHealth = row[0];
    EXPECT_EQ(JetHit{.fatalBelowHealth = 1}.IsFatal(), row[1] == 1) << row[0];
    EXPECT_EQ(JetHit{.fatalBelowHealth = 2}.IsFatal(), row[2] == 1) << row[0];
    EXPECT_TRUE(kFireball.IsFatal()) << row[0];
  }
}

// The jet's names the data and the driver use are its state's one copy.
TEST_F(PlayerControllerTest, TheJetsFlagsAreTheJetStateUnderTheirOwnNames) {
  StartApp();
  PlayerController::playerHealth = 2;
  PlayerController::IsJetActive(true);
  // The two drag flags get opposite values, so the checks would notice if they shared one
  // variable.
  PlayerController::IsJetDrag(true);
  JetFighterDragControl::isJetDrag = false;
  PlayerController::isShieldEnable = true;
  EXPECT_EQ(JetState::hearts, 2);
  EXPECT_TRUE(JetState::active);
  EXPECT_TRUE(JetState::screenSteering);
  EXPECT_FALSE(JetState::dragSteering) << "the two drag flags stay apart";
  EXPECT_TRUE(JetState::shieldOn);
}

TEST_F(PlayerControllerTest, AfterAHitTheShieldLastsFiveToSevenWholeSecondsSoTwoHazardsAtOnceCostOneHeart) {
  StartJet();
  jet->HazardHit(1);
  jet->HazardHit(1);  // the second hazard of the same moment
  EXPECT_EQ(PlayerController::playerHealth, 2);
  ASSERT_TRUE(shieldField->activeSelf());
  // The shield's length is drawn at random. 4.95 s is just short of the shortest, and 2.1 s more
  // makes 7.05 s, just past the longest.
  Seconds(4.95);
  EXPECT_TRUE(PlayerController::isShieldEnable);
  Seconds(2.1);
  EXPECT_FALSE(PlayerController::isShieldEnable);
  EXPECT_FALSE(shieldField->activeSelf());
}

TEST_F(PlayerControllerTest, TheFourthHitEndsTheLifeAndTheSecondLossDestroysTheJet) {
  StartJet();
  // Each lost heart switches the shield on, which would absorb the next hit, so its end is run by
  // hand instead of waiting.
  for (int hearts : {2, 1, 0}) {
    jet->HazardHit(1);
    EXPECT_EQ(PlayerController::playerHealth, hearts);
    Run("DeactiveshieldField");
  }
  rt::Time::timeScale = 1.2f;  // a speed power-up was running
  jet->HazardHit(1);
  EXPECT_EQ(rt::Time::timeScale, 1);
  EXPECT_FALSE(jet->gameObject().activeSelf()) << "hidden for the continue offer";
  // The one continue is now used up, which is why the second loss below gets no offer.
  EXPECT_FALSE(gm->canPlayerRestore);
  EXPECT_FALSE(PlayerController::IsJetActive());

  jet->PlayerReactive();  // the continue was taken
  EXPECT_TRUE(jet->gameObject().activeSelf());
  EXPECT_EQ(PlayerController::playerHealth, 3);
  EXPECT_TRUE(PlayerController::IsJetActive());
  EXPECT_TRUE(PlayerController::IsJetDrag());
  // The spared hit leaves the hearts at 0, so the hit after the grace period is fatal without
  // setting them again.
  PlayerController::playerHealth = 0;
  jet->HazardHit(1);
  EXPECT_TRUE(jet->gameObject().activeSelf()) << "spared in the grace period";
  Seconds(5.05);
  EXPECT_FALSE(PlayerController::isPlayerRevive);

  // Taken before the hit, because the raw pointer must not be used once the frame has destroyed
  // the jet.
  rt::Ref<PlayerController> ref = jet;
  jet->HazardHit(1);
  Frames(1);
  EXPECT_FALSE(ref) << "the second loss destroys the jet without an offer";
  EXPECT_EQ(PlayerController::playerHealth, 3);
  EXPECT_FALSE(PlayerController::IsJetActive());
}

TEST_F(PlayerControllerTest, ASecondShieldPickupGivesAnotherPressAndTheEarlierEndStillSwitchesItOff) {
  StartJet();
  jet->ActiveShieldBtn();
  EXPECT_TRUE(shieldButton->interactable);
  shieldButton->onClick.Invoke(shieldButton->gameObject());
  EXPECT_TRUE(PlayerController::isShieldEnable);
  EXPECT_FALSE(shieldButton->interactable) << "one pickup, one press";
  Seconds(3);
  jet->ActiveShieldBtn();
  shieldButton->onClick.Invoke(shieldButton->gameObject());
  // The second press came at 3 s and its own end is due at 8 s at the earliest, so a shield that
  // is off at 7.1 s was ended by the first timer.
  Seconds(4.1);  // 7.1 s after the first press: the first end has come due
  EXPECT_FALSE(PlayerController::isShieldEnable);
  EXPECT_FALSE(jet->IsInvoking("DeactiveshieldField")) << "it cancelled the second end";
}

TEST_F(PlayerControllerTest, TheMagnetTwiceEndsAtTheEarlierEnd) {
  StartJet();
  jet->ActiveMagneticField();
  Seconds(2);
  jet->ActiveMagneticField();
  EXPECT_TRUE(magneticField->activeSelf());
  // The second pickup's own end falls between 22 and 26 s, so it may still lie ahead here; the
  // magnet is off because the first end counts.
  Seconds(23);  // 25 s after the first: past its end at 20 to 24 s
  EXPECT_FALSE(PlayerController::isMegnaticEnable);
  EXPECT_FALSE(magneticField->activeSelf());
  EXPECT_FALSE(jet->IsInvoking("DeactiveMagneticField"));
}

TEST_F(PlayerControllerTest, WingmenOneAtRandomOrBoth) {
  StartJet();
  int seen[2] = {};
  for (int i = 0; i < 40; ++i) {
    jet->ActiveSmallSingleJet();
    int shown = wingman[0]->activeSelf() + wingman[1]->activeSelf();
    EXPECT_EQ(shown, 1);
    // Counts the wingman shown and hides it again, so the next draw starts with both hidden.
    for (int w = 0; w < 2; ++w) seen[w] += wingman[w]->activeSelf(), wingman[w]->SetActive(false);
  }
  EXPECT_GT(seen[0], 0);
  // A loose bound for 40 draws, where about 22 are expected for the second wingman: 26 to 14 still
  // passes, 27 to 13 does not.
  EXPECT_GT(seen[1], seen[0] / 2) << "the second wingman comes with probability 5/9";
  jet->ActiveBothSmallSingleJet();
  EXPECT_TRUE(wingman[0]->activeSelf());
  EXPECT_TRUE(wingman[1]->activeSelf());
}

}  // namespace
}  // namespace skybolt::test
