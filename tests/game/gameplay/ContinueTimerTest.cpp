// The continue offer after the first fatal hit: the countdown's text and ring,
// declining, a rewarded ad, paying coins, and the notices for no network, no
// video and too few coins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/gameplay/ContinueTimer.h"
#include "game/gameplay/GameContoller.h"
#include "game/gameplay/PlayerController.h"
#include "tests/game/gameplay/GameplayFixture.h"

namespace skybolt::test {
namespace {

// Opens the continue offer on a lost jet and follows each way out of it: time running out,
// declining, a rewarded ad, and coins. OpenOffer builds the state, the tests then press the
// timer's buttons as method calls, and the results are read from dialogs, texts, the shown ad, the
// coin count and the store. The countdown depends on game time, so the seconds stepped before a
// press decide what the offer shows.
class ContinueTimerTest : public GameplayFixture {
 protected:
  // A later run with a jet of its own, the ads loaded, and the offer just opened
  // as the jet's first loss opens it.
  void OpenOffer() {
    StartLaterRun();
    rt::GameObject* jet = rt::World::Current().CreateObject("test_jet", nullptr, /*constructing=*/true);
    jet->SetTag("jet_fighter");
    jet->AddComponent<PlayerController>();
    rt::World::Current().FinishConstruction(*jet);
    // The ads have to be ready before the offer opens; otherwise the tests that expect an
    // interstitial or a rewarded ad would find none to show.
    LetAdsLoad();
    // Both are needed to match a real loss: the static flag says the jet is down, and the object
    // itself is switched off. A restore has to undo both, which ExpectRestored checks.
    PlayerController::IsJetActive(false);
    jet->SetActive(false);
    GameManager::gameManagerInstance()->canPlayerRestore = false;
    Get<GameContoller>("game_controller")->GameRestore();
  }
  ContinueTimer& Timer() { return *Get<ContinueTimer>("continueTimer"); }
  GameManager& Gm() { return *GameManager::gameManagerInstance(); }
  std::string TimerText() { return Get<rt::Text>("timerText")->text; }
  float Ring() { return Get<rt::Image>("timerCicle")->fillAmount(); }
  bool Logged(const std::string& line) {
    return std::find(logLines_.begin(), logLines_.end(), line) != logLines_.end();
  }
  // The full result of a restore, whichever way it was bought. The log text is compared as a whole
  // line, so it must match the game's wording letter for letter.
  void ExpectRestored() {
    EXPECT_TRUE(Active("test_jet"));
    EXPECT_TRUE(PlayerController::IsJetActive());
    EXPECT_EQ(PlayerController::playerHealth, 3);
    EXPECT_TRUE(PlayerController::isPlayerRevive);
    EXPECT_FALSE(Active("playerRestoreDialog"));
    EXPECT_FALSE(Active("gameOverDialog"));
    EXPECT_TRUE(Logged("player us restored."));
  }
};

// After the 1 s pause the countdown takes 5 s, so at time t the ring shows (6 - t) / 5 and the
// text is 6 - t rounded up. At 2.5 s that is 0.7 and "4".
TEST_F(ContinueTimerTest, TheCountdownShowsTheNextWholeSecondAndEmptiesTheRingAfterAOneSecondPause) {
  OpenOffer();
  EXPECT_TRUE(Active("playerRestoreDialog"));
  struct Sample {
    double at;  // seconds since the offer opened
    const char* text;
    float ring;
  };
  double now = 0;
  for (const Sample& s : std::vector<Sample>{{0.5, "5", 1},
                                             {1.5, "5", 0.9f},
                                             {2.5, "4", 0.7f},
                                             {3.5, "3", 0.5f},
                                             {4.5, "2", 0.3f},
                                             {5.5, "1", 0.1f}}) {
    // The samples are given from the opening of the offer, so only the difference from the
    // previous one is stepped.
    Seconds(s.at - now);
    now = s.at;
    EXPECT_EQ(TimerText(), s.text) << s.at << " s";
    EXPECT_NEAR(Ring(), s.ring, 0.02) << s.at << " s";
    EXPECT_TRUE(Active("playerRestoreDialog")) << s.at << " s";
  }
  // Reaches 6.1 s, just past the end of the pause and the countdown together.
  Seconds(0.6);
  EXPECT_FALSE(Active("playerRestoreDialog"));
  EXPECT_FALSE(Active("timerText"));
  EXPECT_TRUE(Active("gameOverDialog"));
  EXPECT_EQ(ShownAd(), "interstitial");
}

TEST_F(ContinueTimerTest, DecliningAtOnceShowsGameOverWithAnInterstitial) {
  OpenOffer();
  Timer().CrossTheRestore();
  EXPECT_FALSE(Active("playerRestoreDialog"));
  EXPECT_TRUE(Active("gameOverDialog"));
  EXPECT_EQ(ShownAd(), "interstitial");
  // Longer than the whole 6 s offer, so a countdown that was still running would have changed the
  // text.
  Seconds(7);
  EXPECT_EQ(TimerText(), "5") << "the stopped countdown stays stopped";
}

TEST_F(ContinueTimerTest, ACompletedRewardedAdRestoresTheJetWithoutAGameOver) {
  OpenOffer();
  Seconds(2);
  Timer().WatchVideoToRestore();
  EXPECT_EQ(ShownAd(), "rewarded");
  // The reward is granted while the ad is still open, and the restore is checked before
  // CloseShownAd: it must not wait for the ad to close.
  ASSERT_TRUE(rt::AdNetwork::Current()->GrantReward());
  Frames(2);
  ExpectRestored();
  rt::AdNetwork::Current()->CloseShownAd();
  // Long enough for two things: the countdown, 2 s in when the ad was shown, would have run out,
  // and the 5 s grace period has ended.
  Seconds(6);
  EXPECT_FALSE(Active("gameOverDialog")) << "the restore ended the countdown for good";
  EXPECT_FALSE(PlayerController::isPlayerRevive) << "the grace period lasts 5 s";
}

TEST_F(ContinueTimerTest, WithoutNetworkBothAdButtonsOnlyOpenTheInternetNotice) {
  OpenOffer();
  rt::Device::SetNetworkOverride(rt::NetworkReachability::NotReachable);
  for (auto watch : {&ContinueTimer::WatchVideoToRestore, &ContinueTimer::WatchVideoToEarnCoin}) {
    (Timer().*watch)();
    EXPECT_TRUE(Active("internetDialog"));
    EXPECT_EQ(ShownAd(), nullptr);
    // Closed by hand, so that the second button has to open the notice itself.
    Object("internetDialog")->SetActive(false);
  }
  // The loop steps no time, so this is 2.5 s after the opening: 3.5 s are left, shown as 4.
  Seconds(2.5);
  EXPECT_EQ(TimerText(), "4") << "the countdown goes on";
}

TEST_F(ContinueTimerTest, NoRewardedAdReadyOpensTheNoVideoNotice) {
  StartLaterRun();
  // OpenOffer is not used here because it loads the ads. Filling is switched off before the offer
  // opens, so no rewarded ad is ready.
  rt::AdNetwork::Current()->SetFill(false);
  Get<GameContoller>("game_controller")->GameRestore();
  Timer().WatchVideoToRestore();
  EXPECT_TRUE(Active("videoNotAvailableDialog"));
  EXPECT_TRUE(Active("playerRestoreDialog"));
}

TEST_F(ContinueTimerTest, TooFewCoinsFreezeTheOfferUntilACoinAdPaysFiveHundredAndThenPayingRestores) {
  OpenOffer();
  // One coin below the price of 100; the test with exactly 100 coins covers the other side of the
  // limit.
  Gm().earnedCoins = 99;
  Seconds(2.5);
  Timer().PayCoinToRestore();
  EXPECT_TRUE(Active("insufficientCoinDialog"));
  EXPECT_EQ(Gm().earnedCoins, 99);
  // Brings the total to 10.5 s, well past the 6 s after which an offer that was not frozen would
  // have closed.
  Seconds(8);
  EXPECT_TRUE(Active("playerRestoreDialog")) << "frozen, not timed out";
  EXPECT_EQ(TimerText(), "4");
  EXPECT_FALSE(Active("gameOverDialog"));

  Timer().WatchVideoToEarnCoin();
  ASSERT_TRUE(rt::AdNetwork::Current()->GrantReward());
  Frames(1);
  rt::AdNetwork::Current()->CloseShownAd();
  // 99 coins plus the 500 of the reward. Paying 100 of these further down leaves the 499 that is
  // then found in the store.
  EXPECT_EQ(Gm().earnedCoins, 599);
  EXPECT_EQ(Get<rt::Text>("totalCoins")->text, "599");
  EXPECT_TRUE(Active("congratulationsToEarnCoinDialog"));
  EXPECT_FALSE(Active("insufficientCoinDialog"));
  EXPECT_EQ(StoredInts()["totalcoins"], 0) << "the reward reaches the store with the next pickup or run end";

  Timer().PayCoinToRestore();
  EXPECT_EQ(Gm().earnedCoins, 499);
  EXPECT_EQ(StoredInts()["totalcoins"], 499) << "a bought continue is stored at once";
  ExpectRestored();
}

TEST_F(ContinueTimerTest, PayingWithEnoughCoinsTakesExactlyOneHundred) {
  OpenOffer();
  // Exactly the price, so the comparison must accept equality and may leave a balance of zero.
  Gm().earnedCoins = 100;
  Timer().PayCoinToRestore();
  EXPECT_EQ(Gm().earnedCoins, 0);
  EXPECT_EQ(Get<rt::Text>("totalCoins")->text, "0");
  EXPECT_FALSE(Active("insufficientCoinDialog"));
  EXPECT_EQ(ShownAd(), nullptr) << "coins buy the continue without an ad";
  ExpectRestored();
}

TEST_F(ContinueTimerTest, ARestoreWithTheJetGoneReachesNothing) {
  OpenOffer();
  rt::Destroy(Object("test_jet"));
  // The jet must really be gone, not just marked, before the restore looks for it. The offer still
  // closes, but no game over opens and the jet stays down.
  Frames(1);
  Timer().RestorePlayer();
  EXPECT_FALSE(Active("playerRestoreDialog"));
  EXPECT_FALSE(Active("gameOverDialog"));
  EXPECT_FALSE(PlayerController::IsJetActive());
}

}  // namespace
}  // namespace skybolt::test
