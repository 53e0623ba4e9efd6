// The hangar of the real main menu: opening, stepping, buying, video unlocks,
// coin rewards and the hand-over of the chosen jet.
#include <gtest/gtest.h>

#include "engine/device/Device.h"
#include "game/core/PlayerPrefManager.h"
#include "tests/game/menus/MainMenuFixture.h"

namespace skybolt::test {
namespace {

// Works the main menu by tapping named widgets and compares three places that must agree: what is
// on screen, the live game state and the store. Stored values are put in before the launch, the
// hangar is opened and stepped to the wanted jet, and leaving and returning shows what survives a
// reload. Jets count from 0 in the code but from 1 in object names and store keys, so index 3 is
// jet_4 and jetPlayerPref4.
class HangarTest : public MainMenuFixture {
 protected:
  // A returning player: consent given, tutorial done, `coins` in the store.
  void LaunchReturning(int coins, const std::function<void()>& more = {}) {
    Launch([&] {
      Store().SetInt("PrivacyPolicyOneTime", 2);
      Store().SetInt("mainmenututorial", 2);
      Store().SetInt("totalcoins", coins);
      // Runs after the three defaults, so a test can add keys or replace these values.
      if (more) more();
    });
    // A fatal assertion in a helper leaves only the helper; the calling test still goes on.
    ASSERT_FALSE(Active("privacyPolicyDialog"));
  }
  std::string Jet(int index) { return "jet_" + std::to_string(index + 1); }
  bool ShowsLocked() {
    return Active("buyButtonsBg") && !Active("selectBtn") && !Active("selctionbackButton") &&
           Active(Jet(Menu().currentIndex) + "/lockedIcon");
  }
  // Not the opposite of ShowsLocked: right after a video unlock the back button is still hidden,
  // and neither of the two holds.
  bool ShowsUnlocked() {
    return !Active("buyButtonsBg") && Active("selectBtn") && Active("selctionbackButton") &&
           !Active(Jet(Menu().currentIndex) + "/lockedIcon");
  }
  int Price(int index) { return Menu().jetFighterAttributes[index].jetPrice; }
  // Steps one jet per tap. The index must be 0 to 8, because navigation stops at both ends and the
  // loop would never reach another value.
  void StepTo(int index) {
    while (Menu().currentIndex < index) Tap("rightNavBtn");
    while (Menu().currentIndex > index) Tap("leftNavBtn");
  }
  int ShownJets() {
    int shown = 0;
    for (int i = 0; i < 9; ++i) shown += Active(Jet(i));
    return shown;
  }
};

TEST_F(HangarTest, OpensOnTheJetFlownLastWithItsLockStateAndNavigation) {
  struct Case {
    int flown;
    bool owned;
    bool left, right;
  };
  for (Case c : {Case{0, true, false, true}, Case{4, true, true, true}, Case{8, false, true, false},
                 Case{4, false, true, true}}) {
    LaunchReturning(0,
                    [&] { Store().SetInt("jetPlayerPref" + std::to_string(c.flown + 1), c.owned ? 1 : 0); });
    // The index is set in the running game, so the menu has to be left and entered again before it
    // can open on that jet.
    Gm().currentPlayerIndex = c.flown;
    LeaveAndReturn();
    OpenHangar();
    EXPECT_EQ(Menu().currentIndex, c.flown);
    EXPECT_EQ(ShownJets(), 1);
    EXPECT_TRUE(Active(Jet(c.flown)));
    EXPECT_EQ(Interactable("leftNavBtn"), c.left) << c.flown;
    EXPECT_EQ(Interactable("rightNavBtn"), c.right) << c.flown;
    EXPECT_TRUE(c.owned ? ShowsUnlocked() : ShowsLocked()) << c.flown;
    if (!c.owned) {
      EXPECT_EQ(TextOf("currentPriceText"), std::to_string(Price(c.flown)));
    }
  }
}

// 42 is brought down to the last jet, 8, and -3 up to the first, 0.
TEST_F(HangarTest, AJetIndexBeyondTheRowOpensOnTheNearestJet) {
  for (int flown : {42, -3}) {
    LaunchReturning(0);
    Gm().currentPlayerIndex = flown;
    LeaveAndReturn();
    OpenHangar();
    int nearest = flown < 0 ? 0 : 8;
    EXPECT_EQ(Menu().currentIndex, nearest) << flown;
    EXPECT_EQ(ShownJets(), 1) << flown;
    EXPECT_TRUE(Active(Jet(nearest))) << flown;
  }
}

TEST_F(HangarTest, StepsWithoutWrappingAndEachJetShowsItsOwnState) {
  LaunchReturning(0);
  OpenHangar();
  // Called directly because the left button cannot be pressed at the first jet; a tap would not
  // reach the method's own limit.
  Menu().LeftNavigationOnClick();
  EXPECT_EQ(Menu().currentIndex, 0) << "no wrap at the first jet";
  EXPECT_TRUE(ShowsUnlocked());
  for (int i = 1; i < 9; ++i) {
    Tap("rightNavBtn");
    EXPECT_EQ(Menu().currentIndex, i);
    EXPECT_EQ(ShownJets(), 1);
    // Nothing was bought in this store, so jets 1 to 8 are all locked and only the first is owned.
    EXPECT_TRUE(ShowsLocked()) << i;
    EXPECT_EQ(TextOf("currentPriceText"), std::to_string(Price(i)));
    EXPECT_TRUE(Interactable("leftNavBtn"));
  }
  EXPECT_FALSE(Interactable("rightNavBtn"));
  Menu().RightNavigationOnClick();
  EXPECT_EQ(Menu().currentIndex, 8) << "no wrap at the last jet";
  for (int i = 1; i < 9; ++i) EXPECT_LT(Price(i - 1), Price(i)) << "prices rise along the row";
}

TEST_F(HangarTest, PayingBuysWithEnoughCoinsOnlyAndOnlyALockedJet) {
  struct Case {
    int coinsOverPrice;
    bool bought;
  };
  for (Case c : {Case{0, true}, Case{250, true}, Case{-1, false}}) {
    // Clears the purchase of the previous case; otherwise jet 3 would already be unlocked.
    FreshInstall();
    LaunchReturning(0);
    int price = Price(3);
    Store().SetInt("totalcoins", price + c.coinsOverPrice);
    // The price can be read only once the menu runs, after the balance was loaded, so the store
    // and the live balance are both set by hand to the same amount.
    Gm().earnedCoins = price + c.coinsOverPrice;
    OpenHangar();
    StepTo(3);
    Tap("UnlockPlayerCoin");
    EXPECT_EQ(Active("insufficientCoinDialog"), !c.bought) << c.coinsOverPrice;
    // With 250 coins over the price, 250 remain; with one coin too few, the whole balance stays.
    int left = c.bought ? c.coinsOverPrice : price + c.coinsOverPrice;
    EXPECT_EQ(Gm().earnedCoins, left);
    EXPECT_EQ(Store().GetInt("totalcoins", -1), left);
    // -1 would mean that the key is missing, so the 0 expected after a refused purchase also shows
    // that the key exists.
    EXPECT_EQ(Store().GetInt("jetPlayerPref4", -1), c.bought ? 1 : 0);
    if (!c.bought) continue;
    EXPECT_EQ(TextOf("jetSelectionCoinText"), std::to_string(left));
    EXPECT_TRUE(ShowsUnlocked());
    EXPECT_TRUE(Active("congratulationsDialog"));
    EXPECT_TRUE(Active("congratulations_jet_4"));
    EXPECT_EQ(TextOf("totalCoins"), std::to_string(left)) << "the main page's balance follows";
    ASSERT_EQ(Gm().playerDataArraylist.size(), 9u);
    EXPECT_EQ(Gm().playerDataArraylist[3], 1);
    // Paying again on the now unlocked jet does nothing.
    Gm().earnedCoins += price;
    // The coins just added cover the price, so only the unlocked state can stop a second payment.
    // The method is called directly because the buy buttons are hidden by now.
    Menu().UnlockPlayerCoinOnClick();
    EXPECT_EQ(Gm().earnedCoins, left + price);

    // Stored and reloaded: the next visit shows it unlocked.
    LeaveAndReturn();
    OpenHangar();
    StepTo(3);
    EXPECT_TRUE(ShowsUnlocked());
  }
}

TEST_F(HangarTest, VideoUnlockAndCoinVideoRewardAndCloseTheInsufficientDialog) {
  LaunchReturning(10);
  OpenHangar();
  StepTo(2);
  // Ten coins do not cover the third jet's price, which brings up the dialog with its own video
  // button.
  Tap("UnlockPlayerCoin");
  ASSERT_TRUE(Active("insufficientCoinDialog"));
  WaitForRewardedAd();
  // The path picks the dialog's button, since the hangar page has one with the same name.
  Tap("insufficientCoinDialog/UnlockPlayerWatchVideo");
  WatchRewardedAdToTheEnd();
  EXPECT_FALSE(Active("insufficientCoinDialog"));
  EXPECT_FALSE(Active("buyButtonsBg"));
  EXPECT_TRUE(Active("selectBtn"));
  EXPECT_FALSE(Active("jet_3/lockedIcon"));
  EXPECT_FALSE(Active("selctionbackButton")) << "comes back with the next unlocked jet shown";
  EXPECT_TRUE(Active("congratulations_jet_3"));
  EXPECT_EQ(Gm().earnedCoins, 10) << "a video unlock costs nothing";
  EXPECT_EQ(Store().GetInt("jetPlayerPref3", -1), 1);
  Tap("congratulationsDialog/Close");

  // The coin video pays exactly 500, also with an unlocked jet on display.
  for (int expected : {510, 1010}) {
    // Waited for in each pass, because a show uses up the loaded ad. The balance goes from 10 to
    // 510 and then to 1010.
    WaitForRewardedAd();
    Tap("EarnCoinWatchVideo");
    WatchRewardedAdToTheEnd();
    EXPECT_EQ(Gm().earnedCoins, expected);
    EXPECT_EQ(Store().GetInt("totalcoins", -1), expected);
    EXPECT_EQ(TextOf("jetSelectionCoinText"), std::to_string(expected));
    EXPECT_TRUE(Active("congrationalsEarnCoin"));
    Tap("congrationalsEarnCoin/Close");
  }
  LeaveAndReturn();
  OpenHangar();
  StepTo(2);
  EXPECT_TRUE(ShowsUnlocked());
  EXPECT_EQ(Gm().earnedCoins, 1010);
}

TEST_F(HangarTest, NoNetworkShowsTheInternetDialogAndNoFillTheNoVideoDialog) {
  LaunchReturning(0);
  OpenHangar();
  StepTo(1);
  rt::Device::SetNetworkOverride(rt::NetworkReachability::NotReachable);
  Tap("UnlockPlayerWatchVideo");
  Frames(2);
  EXPECT_TRUE(Active("internetDialog"));
  EXPECT_EQ(rt::AdNetwork::Current()->ShownAd(), nullptr) << "no ad is asked for";
  Tap("internetDialog/Close");
  EXPECT_FALSE(Active("internetDialog"));

  rt::Device::SetNetworkOverride(rt::NetworkReachability::ReachableViaLocalAreaNetwork);
  // This stops new ads only; one that is already loaded could still be shown, hence the step
  // below.
  rt::AdNetwork::Current()->SetFill(false);
  // Whatever was loaded before is used up by one earlier show.
  if (rt::AdNetwork::Current()->HasLoaded(rt::AdFormat::Rewarded)) {
    Tap("EarnCoinWatchVideo");
    WatchRewardedAdToTheEnd();
    Tap("congrationalsEarnCoin/Close");
  }
  // Read after that step, because the extra show pays its coins too.
  int coins = Gm().earnedCoins;
  Tap("UnlockPlayerWatchVideo");
  Frames(2);
  EXPECT_TRUE(Active("videoNotAvailableDialog"));
  EXPECT_EQ(Store().GetInt("jetPlayerPref2", -1), 0);
  EXPECT_EQ(Gm().earnedCoins, coins);
}

// The jet is handed over by the select button, by going back from the hangar and pressing play,
// and by PlayCube without a visit to the hangar, where it is the first jet.
TEST_F(HangarTest, TheChosenJetReachesTheRunAndTheSelectionLoads) {
  struct Case {
    const char* button;
    int jet;
  };
  for (Case c : {Case{"selectBtn", 5}, Case{"MainMenuPlay", 5}, Case{"PlayCube", 0}}) {
    FreshInstall();
    // The jet has to be owned, because the select and back buttons are both hidden while a locked
    // one is on display.
    LaunchReturning(0, [&] { Store().SetInt("jetPlayerPref" + std::to_string(c.jet + 1), 1); });
    if (std::string(c.button) == "selectBtn") {
      OpenHangar();
      StepTo(c.jet);
    } else if (c.jet != 0) {
      OpenHangar();
      StepTo(c.jet);
      Tap("selctionbackButton");
    }
    Tap(c.button);
    Frames(2);
    EXPECT_EQ(SceneIndex(), 2) << c.button;
    EXPECT_EQ(Gm().currentPlayerIndex, c.jet) << c.button;
  }
}

}  // namespace
}  // namespace skybolt::test
