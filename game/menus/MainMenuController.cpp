/*
 * Drives the main menu and its hangar: browsing jets, buying them with coins or a rewarded video,
 * switching sound and vibration, and a short tutorial. currentIndex is the jet on show and is the
 * one bought, unlocked or flown, while isJetLock caches the ownership last seen. Purchases,
 * rewards and switch changes reach both the GameManager and the PlayerPrefManager and are then
 * saved. Start has to run first, as it places currentIndex inside the row and loads the stored
 * data that the lock check depends on.
 */
#include "game/menus/MainMenuController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/ads/GoogleAdMobController.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/core/GameSceneManager.h"
#include "game/core/PlayerPrefManager.h"
#include "game/core/SoundManager.h"
#include "game/gameplay/ScoreBoard.h"

namespace skybolt {

namespace {
constexpr int kTutorialDone = 2;

// A component's object; rt::SetActive takes objects.
template <class C>
void SetActive(const rt::Ref<C>& component, bool active) {
  // Unset or vanished references are skipped, here and in the helpers below, so a scene may leave
  // a widget out.
  if (C* c = component.Get()) c->gameObject().SetActive(active);
}
void SetInteractable(const rt::Ref<rt::Button>& button, bool interactable) {
  if (rt::Button* b = button.Get()) b->interactable = interactable;
}
void SetText(const rt::Ref<rt::Text>& widget, int value) {
  if (rt::Text* t = widget.Get()) t->text = std::to_string(value);
}
// The face of a switch is the image on the button's own object.
void SetFace(const rt::Ref<rt::Button>& button, const rt::Sprite& sprite) {
  if (rt::Button* b = button.Get())
    if (auto* image = b->GetComponent<rt::Image>()) image->sprite = sprite;
}
}  // namespace

// ---- start-up ---------------------------------------------------------------

void MainMenuController::Start() {
  GameManager* gm = GameManager::gameManagerInstance();
  // If LastIndex() is 4, the clamp below turns a stored 7 into 4 and a stored -1 into 0. The inner
  // max keeps the upper bound at 0 or more, because std::clamp is undefined when it lies below the
  // lower one.
  int flown = gm ? gm->currentPlayerIndex : 0;
  // A jet index the row does not have (an edited store, a shorter row) falls
  // back to the nearest jet rather than reading past the row.
  currentIndex = selectedPlayer = std::clamp(flown, 0, std::max(0, LastIndex()));
  if (JetFighterAttributes* entry = Entry(currentIndex)) entry->isJetLock = false;
  // Switches this one jet on and no other off, so the other displays have to start hidden in the
  // scene.
  ShowJet(currentIndex, true);
  SetInteractable(leftNavBtn, currentIndex > 0);
  SetInteractable(rightNavBtn, currentIndex < LastIndex());
  SetActive(internetDialog, false);
  SetActive(videoNotAvailableDialog, false);
  if (gm) gm->canPlayerRestore = true;
  if (AdManager* ads = AdManager::Instance()) ads->ShowAdmobBannerAd_AdManager();
  SetActive(mainMenuMainBg, true);
  SetActive(jetSelectionMainBg, false);
  InitOnStart();
}

void MainMenuController::InitOnStart() {
  GameManager* gm = GameManager::gameManagerInstance();
  PlayerPrefManager* prefs = PlayerPrefManager::Instance();
  // The stored data is loaded once per GameManager. Later visits to the menu keep the values in
  // memory rather than overwriting them from the store.
  if (gm && !gm->isGameInitialize) {
    gm->isGameInitialize = true;
    if (prefs) prefs->LoadDataToGameManager();
  }
  SetText(jetSelectionCoinText, gm ? gm->earnedCoins : 0);
  rt::Log("Earned Coin = {}", prefs ? prefs->GetTotalCoinsInPlayerPrefs() : 0);
  // Has to follow the load above, because the lock check asks the GameManager which jets are
  // owned.
  CheckTheStateOfPlayer(selectedPlayer);
  SetTheAudioValue();
  SetTheVibrationValue();
}

// ---- hangar -----------------------------------------------------------------

void MainMenuController::CheckTheStateOfPlayer(int index) {
  JetFighterAttributes* entry = Entry(index);
  if (!entry) return;
  GameManager* gm = GameManager::gameManagerInstance();
  // An entry of 0 means not owned, and a missing GameManager also counts as locked.
  bool locked = !gm || gm->GetArrayListSingleValue(index) == 0;
  if (locked) {
    // Hides the way back while a locked jet is on show. MainMenuPlayOnClick flies currentIndex
    // without looking at the lock, so the player first has to gain this jet or move to an owned
    // one.
    SetActive(selctionbackButton, false);
    entry->isJetLock = true;
    SetActive(buyButtonsBg, true);
    SetActive(selectBtn, false);
    SetActive(entry->lockedIcon, true);
    SetText(currentPriceText, entry->jetPrice);
  } else {
    // Callers pass the jet on show, so index and currentIndex agree here. selectedPlayer ends up
    // as the last owned jet looked at and is not moved by browsing past locked ones.
    selectedPlayer = currentIndex;
    SetActive(buyButtonsBg, false);
    SetActive(selctionbackButton, true);
    SetActive(selectBtn, true);
    SetActive(entry->lockedIcon, false);
    entry->isJetLock = false;
  }
}

void MainMenuController::LeftNavigationOnClick() { LeftNavigationEvent(); }
void MainMenuController::RightNavigationOnClick() { RightNavigationEvent(); }
void MainMenuController::UnlockPlayerCoinOnClick() { GetPlayerByCoin(); }
// The string picks the reward in WatchVideo and has to match one of its two branches exactly.
void MainMenuController::UnlockPlayerWatchVideoOnClick() { WatchVideo("unlockPlayer"); }
void MainMenuController::EarnCoinWatchVideoOnClick() { WatchVideo("earnCoin"); }

// Going from jet 1 to jet 0, for example, hides 1, lowers the index, shows 0 and then disables the
// left arrow. The early return covers a call made at the end of the row despite the disabled
// button.
void MainMenuController::LeftNavigationEvent() {
  if (currentIndex <= 0) return;
  ShowJet(currentIndex, false);
  currentIndex--;
  ShowJet(currentIndex, true);
  SetInteractable(rightNavBtn, true);
  CheckTheStateOfPlayer(currentIndex);
  if (currentIndex == 0) SetInteractable(leftNavBtn, false);
}

void MainMenuController::RightNavigationEvent() {
  if (currentIndex >= LastIndex()) return;
  ShowJet(currentIndex, false);
  currentIndex++;
  ShowJet(currentIndex, true);
  SetInteractable(leftNavBtn, true);
  CheckTheStateOfPlayer(currentIndex);
  if (currentIndex == LastIndex()) SetInteractable(rightNavBtn, false);
}

void MainMenuController::GetPlayerByCoin() {
  JetFighterAttributes* entry = Entry(currentIndex);
  GameManager* gm = GameManager::gameManagerInstance();
  // isJetLock was set by CheckTheStateOfPlayer when the jet came into view. An owned jet ends
  // here, so a second tap cannot charge for it again.
  if (!entry || !gm || !entry->isJetLock) return;
  // An exact amount is enough: 1500 coins buy a jet priced 1500 and leave 0.
  if (gm->earnedCoins < entry->jetPrice)
    SetActive(insufficientCoinDialog, true);
  else
    BuyNewJetFighter();
}

void MainMenuController::BuyNewJetFighter() {
  JetFighterAttributes* entry = Entry(currentIndex);
  GameManager* gm = GameManager::gameManagerInstance();
  PlayerPrefManager* prefs = PlayerPrefManager::Instance();
  // Tests the price once more on its own, so the balance cannot go negative whoever calls this.
  if (!entry || !gm || !prefs || gm->earnedCoins < entry->jetPrice) return;
  gm->earnedCoins -= entry->jetPrice;
  prefs->SetTotalCoinsInPlayerPrefs(gm->earnedCoins);
  // Stored jets are numbered from 1, so index 2 is written as jet 3; the value 1 marks it as
  // owned.
  prefs->SetPlayerData(currentIndex + 1, 1);
  RefreshCoinTexts();
  SetActive(selctionbackButton, true);
  entry->isJetLock = false;
  SetActive(entry->lockedIcon, false);
  SetActive(buyButtonsBg, false);
  SetActive(selectBtn, true);
  Congratulate();
  SaveAndReloadJets();
}

void MainMenuController::WatchVideo(const std::string& adWatch) {
  GameManager* gm = GameManager::gameManagerInstance();
  if (!gm || !gm->NetworkConencted()) {
    SetActive(internetDialog, true);
    return;
  }
  AdManager* ads = AdManager::Instance();
  if (!ads) return;
  // Bound through handles: a reward that arrives after this menu is gone calls nothing.
  if (adWatch == "unlockPlayer")
    ads->SetAdmobRewardOnRewardedAd(
        GoogleAdMobController::Callback(this, &MainMenuController::PlayerRewardGranted));
  else if (adWatch == "earnCoin")
    ads->SetAdmobRewardOnRewardedAd(
        GoogleAdMobController::Callback(this, &MainMenuController::CoinRewardGranted));
  // Both outcomes are registered before the ad is shown, so whichever comes has its handler.
  ads->SetNoAdmobRewardedAdAvailable(
      GoogleAdMobController::Callback(this, &MainMenuController::NoVideoAvailable));
  ads->ShowAdmobRewardedAd_AdManager();
}

void MainMenuController::PlayerRewardGranted() {
  JetFighterAttributes* entry = Entry(currentIndex);
  PlayerPrefManager* prefs = PlayerPrefManager::Instance();
  if (!entry || !prefs) return;
  prefs->SetPlayerData(currentIndex + 1, 1);
  entry->isJetLock = false;
  SetActive(entry->lockedIcon, false);
  SetActive(insufficientCoinDialog, false);
  SetActive(buyButtonsBg, false);
  SetActive(selectBtn, true);
  Congratulate();
  SaveAndReloadJets();
}

void MainMenuController::CoinRewardGranted() {
  GameManager* gm = GameManager::gameManagerInstance();
  PlayerPrefManager* prefs = PlayerPrefManager::Instance();
  if (!gm || !prefs) return;
  gm->earnedCoins += kCoinReward;
  // The stored total is set from the new balance in memory, not added to, so the two stay equal.
  prefs->SetTotalCoinsInPlayerPrefs(gm->earnedCoins);
  SetActive(insufficientCoinDialog, false);
  SetActive(congrationalsEarnCoin, true);
  prefs->PrefDataSave();
  RefreshCoinTexts();
}

void MainMenuController::NoVideoAvailable() { SetActive(videoNotAvailableDialog, true); }

// The dialog should hold a first child, and that one a first child whose children are the jet
// pictures in row order. If either level is missing, the dialog still opens but no picture is
// changed.
void MainMenuController::Congratulate() {
  SetActive(congratulationsDialog, true);
  rt::GameObject* dialog = congratulationsDialog.Get();
  if (!dialog || dialog->transform().childCount() == 0) return;
  rt::Transform& frame = *dialog->transform().GetChild(0);
  if (frame.childCount() == 0) return;
  rt::Transform& pictures = *frame.GetChild(0);
  auto picture = [&](int index) -> rt::GameObject* {
    return index >= 0 && index < pictures.childCount() ? &pictures.GetChild(index)->gameObject() : nullptr;
  };
  // Old off before new on: when the same jet is shown twice in a row both indexes are equal, and
  // the opposite order would leave its picture hidden.
  SetActive(picture(previousValue), false);
  SetActive(picture(currentIndex), true);
  previousValue = currentIndex;
}

void MainMenuController::SelectTheJetFighter() {
  // Written before the load so that the next scene finds the chosen jet. CheckTheStateOfPlayer
  // shows the select button only for an owned jet, which is why the lock is not tested here.
  if (GameManager* gm = GameManager::gameManagerInstance()) gm->currentPlayerIndex = currentIndex;
  GameSceneManager::LoadNextScene();
}

// ---- sound and vibration ------------------------------------------------------

void MainMenuController::SoundOnOffOnClick() { SoundOnOffMethod(); }
void MainMenuController::MobileVibrationOnClick() { MobileVibrationMethod(); }

void MainMenuController::SoundOnOffMethod() {
  PlayerPrefManager* prefs = PlayerPrefManager::Instance();
  if (!prefs) return;
  // The stored value is inverted: 0 means sound on and 1 means off, so a store that reads 0 starts
  // with sound.
  prefs->SetAudioInPlayerPrefs(prefs->GetAudioInPlayerPrefs() == 0 ? 1 : 0);
  prefs->PrefDataSave();
  SetTheAudioValue();
}

void MainMenuController::SetTheAudioValue() {
  GameManager* gm = GameManager::gameManagerInstance();
  PlayerPrefManager* prefs = PlayerPrefManager::Instance();
  if (!gm || !prefs) return;
  if (prefs->GetAudioInPlayerPrefs() != 0) {
    gm->isAudioActive = false;
    SetFace(soundOnOffBtn, soundOffSprite);
  } else {
    gm->isAudioActive = true;
    SetFace(soundOnOffBtn, soundOnSprite);
  }
  SetAudioSrouceValue();
}

void MainMenuController::SetAudioSrouceValue() {
  GameManager* gm = GameManager::gameManagerInstance();
  if (gm && gm->isAudioActive)
    SoundManager::AllAudioPlay();
  else
    SoundManager::AllAudioPause();
}

void MainMenuController::MobileVibrationMethod() {
  GameManager* gm = GameManager::gameManagerInstance();
  PlayerPrefManager* prefs = PlayerPrefManager::Instance();
  if (!gm || !prefs) return;
  // Here the flag in memory decides and the store follows, the reverse of the sound switch. The
  // stored value is again inverted: turning vibration off writes 1.
  if (gm->deviceVibration) {
    gm->deviceVibration = false;
    prefs->SetVibrationInPlayerPrefs(1);
  } else {
    gm->deviceVibration = true;
    prefs->SetVibrationInPlayerPrefs(0);
    SoundManager::PlayDeviceVibration();
  }
  SetTheVibrationValue();
  prefs->PrefDataSave();
}

void MainMenuController::SetTheVibrationValue() {
  GameManager* gm = GameManager::gameManagerInstance();
  SetFace(vibrationButton, gm && gm->deviceVibration ? vibrationOnSprite : vibrationOffSprite);
}

// ---- tutorial -----------------------------------------------------------------

bool MainMenuController::TutorialDone() const {
  // A missing store counts as done, so no step is shown whose end could not be recorded.
  PlayerPrefManager* prefs = PlayerPrefManager::Instance();
  return !prefs || prefs->GetMainMenuTutorialInPlayerPrefs() != 0;
}

// The tutorial goes right arrow, left arrow, jet: a click hides its own hint and shows the next,
// and the last click stores the end. Leaving earlier stores nothing, so the next run of the
// tutorial begins at the right arrow again.
void MainMenuController::StartMainMenuTutorial() {
  if (TutorialDone()) return;
  SetActive(tutorialRightNav, true);
}

void MainMenuController::TutorialRightBtnClick() {
  if (TutorialDone()) return;
  SetActive(tutorialRightNav, false);
  SetActive(tutorialLeftNav, true);
}

void MainMenuController::TutorialLeftBtnClick() {
  if (TutorialDone()) return;
  SetActive(tutorialLeftNav, false);
  SetActive(tutorialJet, true);
}

void MainMenuController::TutorialJetFighterClick() {
  if (TutorialDone()) return;
  SetActive(tutorialJet, false);
  // TutorialDone returns true when there is no store, so past that check prefs cannot be null.
  PlayerPrefManager* prefs = PlayerPrefManager::Instance();
  prefs->SetMainMenuTutorialInPlayerPrefs(kTutorialDone);
  prefs->PrefDataSave();
}

// ---- play and links -------------------------------------------------------------

void MainMenuController::MainMenuPlayOnClick() {
  if (GameManager* gm = GameManager::gameManagerInstance()) gm->currentPlayerIndex = currentIndex;
  GameSceneManager::LoadNextScene();
}

void MainMenuController::AirplanePlayOnClick() { SelectTheJetFighter(); }
void MainMenuController::RateUSOnClick() { rt::Device::OpenURL(Constants::RATE_US_URL()); }
void MainMenuController::MoreGameOnClick() { rt::Device::OpenURL(Constants::MORE_GAME_URL()); }
void MainMenuController::GiftBoxOnClick() {}
void MainMenuController::AchievementCupOnClick() {}

// ---- helpers --------------------------------------------------------------------

JetFighterAttributes* MainMenuController::Entry(int index) {
  // Lookups in the row go through this check, so callers test for null instead of guarding the
  // index themselves.
  if (index < 0 || index > LastIndex()) return nullptr;
  return &jetFighterAttributes[index];
}

void MainMenuController::ShowJet(int index, bool show) {
  if (JetFighterAttributes* entry = Entry(index)) SetActive(entry->jetObject, show);
}

void MainMenuController::RefreshCoinTexts() {
  if (ScoreBoard* board = scoreBoardObject.Get()) board->SetTotalCoinsText();
  GameManager* gm = GameManager::gameManagerInstance();
  // Reads the balance in memory, so callers have to update earnedCoins first.
  SetText(jetSelectionCoinText, gm ? gm->earnedCoins : 0);
}

void MainMenuController::SaveAndReloadJets() {
  PlayerPrefManager* prefs = PlayerPrefManager::Instance();
  GameManager* gm = GameManager::gameManagerInstance();
  if (!prefs) return;
  // Saving comes first, then the owned jets are read back, which gives the GameManager the jet
  // just gained without a restart.
  prefs->PrefDataSave();
  if (gm) gm->playerDataArraylist = prefs->LoadPlayerData();
}

void MainMenuController::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("selctionbackButton", selctionbackButton);
  f.Field("vibrationButton", vibrationButton);
  f.Field("vibrationOffSprite", vibrationOffSprite);
  f.Field("vibrationOnSprite", vibrationOnSprite);
  f.Field("soundOnOffBtn", soundOnOffBtn);
  f.Field("soundOffSprite", soundOffSprite);
  f.Field("soundOnSprite", soundOnSprite);
  f.Field("videoNotAvailableDialog", videoNotAvailableDialog);
  f.Field("internetDialog", internetDialog);
  f.Field("congratulationsDialog", congratulationsDialog);
  f.Field("congrationalsEarnCoin", congrationalsEarnCoin);
  f.Field("insufficientCoinDialog", insufficientCoinDialog);
  f.Field("buyButtonsBg", buyButtonsBg);
  f.Field("mainMenuMainBg", mainMenuMainBg);
  f.Field("jetSelectionMainBg", jetSelectionMainBg);
  f.Field("selectBtn", selectBtn);
  f.Field("leftNavBtn", leftNavBtn);
  f.Field("rightNavBtn", rightNavBtn);
  f.Field("tutorialRightNav", tutorialRightNav);
  f.Field("tutorialLeftNav", tutorialLeftNav);
  f.Field("tutorialJet", tutorialJet);
  f.Field("currentPriceText", currentPriceText);
  f.Field("jetSelectionCoinText", jetSelectionCoinText);
  f.Field("scoreBoardObject", scoreBoardObject);
  // Entries go through the FieldCodec specialised for JetFighterAttributes, so a new member of
  // that struct needs its key added to the codec as well.
  f.Field("jetFighterAttributes", jetFighterAttributes);
  f.Field("currentIndex", currentIndex);
  f.Field("selectedPlayer", selectedPlayer);
  f.Field("previousValue", previousValue);
  // Scene data binds controls by these strings, so renaming one here means changing the scene data
  // too.
  f.Operation("LeftNavigationOnClick", &MainMenuController::LeftNavigationOnClick);
  f.Operation("RightNavigationOnClick", &MainMenuController::RightNavigationOnClick);
  f.Operation("UnlockPlayerCoinOnClick", &MainMenuController::UnlockPlayerCoinOnClick);
  f.Operation("UnlockPlayerWatchVideoOnClick", &MainMenuController::UnlockPlayerWatchVideoOnClick);
  f.Operation("EarnCoinWatchVideoOnClick", &MainMenuController::EarnCoinWatchVideoOnClick);
  f.Operation("PlayerRewardGranted", &MainMenuController::PlayerRewardGranted);
  f.Operation("CoinRewardGranted", &MainMenuController::CoinRewardGranted);
  f.Operation("NoVideoAvailable", &MainMenuController::NoVideoAvailable);
  f.Operation("SoundOnOffOnClick", &MainMenuController::SoundOnOffOnClick);
  f.Operation("MobileVibrationOnClick", &MainMenuController::MobileVibrationOnClick);
  f.Operation("StartMainMenuTutorial", &MainMenuController::StartMainMenuTutorial);
  f.Operation("TutorialRightBtnClick", &MainMenuController::TutorialRightBtnClick);
  f.Operation("TutorialLeftBtnClick", &MainMenuController::TutorialLeftBtnClick);
  f.Operation("TutorialJetFighterClick", &MainMenuController::TutorialJetFighterClick);
  f.Operation("MainMenuPlayOnClick", &MainMenuController::MainMenuPlayOnClick);
  f.Operation("AirplanePlayOnClick", &MainMenuController::AirplanePlayOnClick);
  f.Operation("RateUSOnClick", &MainMenuController::RateUSOnClick);
  f.Operation("MoreGameOnClick", &MainMenuController::MoreGameOnClick);
  f.Operation("GiftBoxOnClick", &MainMenuController::GiftBoxOnClick);
  f.Operation("AchievementCupOnClick", &MainMenuController::AchievementCupOnClick);
  // Bound by the hangar's own select button in the scene data.
  f.Operation("SelectTheJetFighter", &MainMenuController::SelectTheJetFighter);
}

}  // namespace skybolt
