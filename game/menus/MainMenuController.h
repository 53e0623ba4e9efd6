#pragma once
// MainMenuController: the main menu on "main_menu_script". Its start opens the
// hangar on the jet flown last and loads the stored progress once per run of
// the app; the hangar steps through the jets, buys them with coins or unlocks
// them with a rewarded video, and hands the chosen jet to the run. It also owns
// the sound and vibration switches, the first-run tutorial, the links and the
// play buttons.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/menus/JetFighterAttributes.h"

namespace rt {
class Button;
class Text;
}  // namespace rt

namespace skybolt {

class ScoreBoard;

class MainMenuController : public rt::Behaviour {
 public:
  rt::Ref<rt::Button> selctionbackButton;  // shown only while an unlocked jet is displayed
  rt::Ref<rt::Button> vibrationButton;
  rt::Sprite vibrationOffSprite;
  rt::Sprite vibrationOnSprite;
  rt::Ref<rt::Button> soundOnOffBtn;
  rt::Sprite soundOffSprite;
  rt::Sprite soundOnSprite;
  rt::Ref<rt::GameObject> videoNotAvailableDialog;
  rt::Ref<rt::GameObject> internetDialog;
  // Its first child's first child holds one picture per jet, in jet order.
  rt::Ref<rt::GameObject> congratulationsDialog;
  rt::Ref<rt::GameObject> congrationalsEarnCoin;
  rt::Ref<rt::GameObject> insufficientCoinDialog;
  rt::Ref<rt::GameObject> buyButtonsBg;  // pay and watch-video panel of a locked jet
  rt::Ref<rt::GameObject> mainMenuMainBg;
  rt::Ref<rt::GameObject> jetSelectionMainBg;
  rt::Ref<rt::Button> selectBtn;
  rt::Ref<rt::Button> leftNavBtn;
  rt::Ref<rt::Button> rightNavBtn;
  rt::Ref<rt::Button> tutorialRightNav;
  rt::Ref<rt::Button> tutorialLeftNav;
  rt::Ref<rt::Button> tutorialJet;
  rt::Ref<rt::Text> currentPriceText;
  rt::Ref<rt::Text> jetSelectionCoinText;
  rt::Ref<ScoreBoard> scoreBoardObject;
  std::vector<JetFighterAttributes> jetFighterAttributes;  // the row, one per stored jet slot
  int currentIndex = 0;                                    // the displayed jet
  int selectedPlayer = 0;                                  // the last displayed jet that was unlocked
  int previousValue = 0;  // the jet picture last shown by the congratulations

  static constexpr int kCoinReward = 500;

  void Start() override;
  void Reflect(rt::Fields& fields) override;

  // Hangar.
  void LeftNavigationOnClick();
  void RightNavigationOnClick();
  void UnlockPlayerCoinOnClick();
  void UnlockPlayerWatchVideoOnClick();
  void EarnCoinWatchVideoOnClick();
  // Rewarded-ad callbacks.
  void PlayerRewardGranted();
  void CoinRewardGranted();
  void NoVideoAvailable();

  // Settings, tutorial, links and play.
  void SoundOnOffOnClick();
  void MobileVibrationOnClick();
  void StartMainMenuTutorial();
  void TutorialRightBtnClick();
  void TutorialLeftBtnClick();
  void TutorialJetFighterClick();
  void MainMenuPlayOnClick();
  void AirplanePlayOnClick();
  void RateUSOnClick();
  void MoreGameOnClick();
  void GiftBoxOnClick();
  void AchievementCupOnClick();

 private:
  void InitOnStart();
  void CheckTheStateOfPlayer(int index);
  void SelectTheJetFighter();
  void GetPlayerByCoin();
  void BuyNewJetFighter();
  void LeftNavigationEvent();
  void RightNavigationEvent();
  void WatchVideo(const std::string& adWatch);
  void Congratulate();
  void SoundOnOffMethod();
  void SetTheAudioValue();
  void SetAudioSrouceValue();
  void MobileVibrationMethod();
  void SetTheVibrationValue();

  // Helpers over the row; an empty row or a bad index does nothing.
  JetFighterAttributes* Entry(int index);
  int LastIndex() const { return static_cast<int>(jetFighterAttributes.size()) - 1; }
  void ShowJet(int index, bool show);
  void RefreshCoinTexts();
  void SaveAndReloadJets();
  bool TutorialDone() const;
};

}  // namespace skybolt
