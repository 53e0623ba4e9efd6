// The consent dialog on the real main menu, and the first-run tutorial it starts.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/device/Device.h"
#include "game/core/PlayerPrefManager.h"
#include "tests/game/menus/MainMenuFixture.h"

namespace skybolt::test {
namespace {

class PrivacyAndTutorialTest : public MainMenuFixture {
 protected:
  std::vector<bool> Pointers() {
    return {Active("tutorialRightNav"), Active("tutorialLeftNav"), Active("tutorialJet")};
  }
};

TEST_F(PrivacyAndTutorialTest, AFreshInstallAsksWithTheFourTextsAndAcceptingStartsTheTutorial) {
  Launch();
  ASSERT_TRUE(Active("privacyPolicyDialog"));
  EXPECT_EQ(TextOf("titleText"), "Privacy Policy");
  EXPECT_EQ(TextOf("pleaseConfirmText"), "Please confirm the Following ");
  EXPECT_EQ(TextOf("privacyPolicyText"), "Privacy Policy");
  EXPECT_EQ(TextOf("IreadItText"), "I have read and accept the privacy policy.");
  EXPECT_EQ(Pointers(), (std::vector<bool>{false, false, false}));

  Tap("PrivacyPolicy");
  EXPECT_TRUE(Active("privacyPolicyDialog")) << "the link leaves the dialog open";
  ASSERT_FALSE(rt::Device::OpenedURLs().empty());
  EXPECT_EQ(rt::Device::OpenedURLs().back(), rt::Device::PrivacyPolicyPage());

  Tap("Yes");
  EXPECT_FALSE(Active("privacyPolicyDialog"));
  EXPECT_EQ(Store().GetInt("PrivacyPolicyOneTime", -1), 2);
  EXPECT_EQ(Pointers(), (std::vector<bool>{true, false, false}));

  // Each pointer presses its control for the player: the hangar opens on the
  // next jet, steps back, and the jet tap ends the tutorial.
  Tap("tutorialRightNav");
  EXPECT_EQ(Pointers(), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(Active("jetSelectionMainBg"));
  EXPECT_EQ(Menu().currentIndex, 1);
  Tap("tutorialLeftNav");
  EXPECT_EQ(Pointers(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(Menu().currentIndex, 0);
  EXPECT_EQ(Store().GetInt("mainmenututorial", -1), 0) << "stored only at the end";
  Tap("tutorialJet");
  EXPECT_EQ(Pointers(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(Store().GetInt("mainmenututorial", -1), 2);

  // Done: no step shows anything again.
  for (auto step :
       {&MainMenuController::StartMainMenuTutorial, &MainMenuController::TutorialRightBtnClick,
        &MainMenuController::TutorialLeftBtnClick, &MainMenuController::TutorialJetFighterClick}) {
    (Menu().*step)();
    EXPECT_EQ(Pointers(), (std::vector<bool>{false, false, false}));
  }

  // The tutorial's end saved the store, consent with it: the next launch asks nothing.
  Launch();
  EXPECT_FALSE(Active("privacyPolicyDialog"));
  EXPECT_EQ(Pointers(), (std::vector<bool>{false, false, false}));
}

TEST_F(PrivacyAndTutorialTest, OnlyAStoredTwoCountsAsAccepted) {
  struct Case {
    int stored;
    bool dialog;
  };
  for (Case c : {Case{0, true}, Case{1, true}, Case{3, true}, Case{-2, true}, Case{2, false}}) {
    Launch([&] { Store().SetInt("PrivacyPolicyOneTime", c.stored); });
    EXPECT_EQ(Active("privacyPolicyDialog"), c.dialog) << "stored " << c.stored;
  }
}

TEST_F(PrivacyAndTutorialTest, LeavingWithoutAcceptingAsksAgainAndAcceptingLaterSkipsTheTutorialIfDone) {
  Launch();
  ASSERT_TRUE(Active("privacyPolicyDialog"));
  LeaveAndReturn();
  EXPECT_TRUE(Active("privacyPolicyDialog"));

  // A tutorial already marked done is not started by the consent.
  Store().SetInt("mainmenututorial", 2);
  Tap("Yes");
  EXPECT_FALSE(Active("privacyPolicyDialog"));
  EXPECT_FALSE(Active("tutorialRightNav"));
  LeaveAndReturn();
  EXPECT_FALSE(Active("privacyPolicyDialog"));
}

}  // namespace
}  // namespace skybolt::test
