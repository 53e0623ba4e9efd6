/*
 * Runs the continue offer as a coroutine that counts timerFloat down, with three ways out: the
 * time runs out, the player declines, or the jet is restored for coins or an ad. All three pass
 * through StopCountdown, which opens the game-over dialog unless isRewardedVideo is set, so
 * RestorePlayer sets that flag first. Start has to run before an offer, because it fills the
 * counters that Countdown uses up.
 */
#include "game/gameplay/ContinueTimer.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerPrefManager.h"
#include "game/gameplay/GameContoller.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/ScoreBoard.h"

namespace skybolt {

void ContinueTimer::Start() {
  timerInt = timerValue;
  timerFloat = static_cast<float>(timerValue);
  ShowTimerText(timerValue);
  SetActive(playerRestoreDialog, false);
  SetActive(videoNotAvailableDialog, false);
  SetActive(internetDialog, false);
}

void ContinueTimer::ActiveRestoreDialog() {
  SetActive(playerRestoreDialog, true);
  // The counters are not refilled here, so a countdown started again goes on from the seconds
  // still left in timerFloat.
  countdown = StartRoutine(Countdown());
}

void ContinueTimer::StartCountDown() { countdown = StartRoutine(Countdown()); }

rt::Routine ContinueTimer::Countdown() {
  // Clears the mark of an earlier restore. The flag is static, so it can outlive the scene and
  // would then keep this offer's end from showing the game-over dialog.
  isRewardedVideo = false;
  co_await rt::WaitForSeconds{1};
  while (timerFloat > 0) {
    timerFloat -= rt::Time::deltaTime;
    // With timerValue 5 and 2.5 seconds left the ring is half full. A timerValue of 0 never
    // divides, since Start then leaves timerFloat at 0 and the loop is skipped.
    if (rt::Image* ring = timerCicle.Get()) ring->SetFillAmount(timerFloat / static_cast<float>(timerValue));
    // Shows the seconds rounded up. Starting at 5, the first step below 5 truncates to 4, which is
    // less than timerInt, so 5 is shown and timerInt becomes 4; the text turns to 4 once
    // timerFloat drops below 4.
    if (static_cast<int>(std::trunc(timerFloat)) < timerInt) {
      ShowTimerText(timerInt);
      --timerInt;
    }
    co_await rt::NextFrame{};
  }
  StopCountdown();
}

void ContinueTimer::StopCountdown() {
  StopRoutine(countdown);
  countdown = {};
  SetActive(playerRestoreDialog, false);
  if (rt::Text* text = timerText.Get()) text->gameObject().SetActive(false);
  if (!isRewardedVideo)
    if (GameContoller* controller = gameContoller.Get()) controller->GameOverDialog();
}

// Only hides the dialog. It must not call StopCountdown: that calls GameOverDialog, which calls
// this method, so they would go round without end.
void ContinueTimer::DeactiveRestoreDialog() { SetActive(playerRestoreDialog, false); }

void ContinueTimer::PayCoinToRestore() {
  // Stopped before the balance is checked, so the offer cannot run out while the insufficient-coin
  // dialog is open.
  StopRoutine(countdown);
  countdown = {};
  GameManager* gm = GameManager::gameManagerInstance();
  // A balance of exactly 100 is enough and leaves 0; with 99 nothing is taken.
  if (!gm || gm->earnedCoins < restoreCoinPrice) {
    SetActive(insufficientCoinDialog, true);
    return;
  }
  // Paying is a continue bought with coins: the balance is stored at once, so
  // the price cannot be lost or spent twice if the app ends before the next save.
  gm->earnedCoins -= restoreCoinPrice;
  if (ScoreBoard* board = scoreBoard.Get()) board->SetTotalCoinsText();
  if (PlayerPrefManager* prefs = PlayerPrefManager::Instance()) {
    prefs->SetTotalCoinsInPlayerPrefs(gm->earnedCoins);
    prefs->PrefDataSave();
  }
  RestorePlayer();
}

void ContinueTimer::WatchVideoToRestore() { ShowRewardedAd(&ContinueTimer::RestorePlayer); }

void ContinueTimer::WatchVideoToEarnCoin() { ShowRewardedAd(&ContinueTimer::EarnCoinMethod); }

void ContinueTimer::ShowRewardedAd(void (ContinueTimer::*onReward)()) {
  GameManager* gm = GameManager::gameManagerInstance();
  if (!gm || !gm->NetworkConencted()) {
    SetActive(internetDialog, true);
    return;
  }
  AdManager* ads = AdManager::Instance();
  if (!ads) return;
  // The callbacks hold a handle, so an ad that reports back after the scene is
  // gone reaches nothing.
  rt::Ref<ContinueTimer> self(this);
  ads->SetAdmobRewardOnRewardedAd([self, onReward] {
    if (ContinueTimer* timer = self.Get()) (timer->*onReward)();
  });
  ads->SetNoAdmobRewardedAdAvailable([self] {
    if (ContinueTimer* timer = self.Get()) timer->NoVideoAvailable();
  });
  // Asked for last, so both callbacks are in place however soon the ad reports.
  ads->ShowAdmobRewardedAd_AdManager();
}

void ContinueTimer::NoVideoAvailable() { SetActive(videoNotAvailableDialog, true); }

void ContinueTimer::EarnCoinMethod() {
  // The 500 coins go to the balance in memory; a later save, such as the one in GameOverDialog,
  // writes them to the device.
  if (GameManager* gm = GameManager::gameManagerInstance()) gm->earnedCoins += earnCoinReward;
  if (ScoreBoard* board = scoreBoard.Get()) board->SetTotalCoinsText();
  SetActive(congratulationsToEarnCoinDialog, true);
  SetActive(insufficientCoinDialog, false);
}

void ContinueTimer::RestorePlayer() {
  isRewardedVideo = true;
  StopCountdown();
  rt::Log("player us restored.");
  SetActive(playerRestoreDialog, false);
  GameManager* gm = GameManager::gameManagerInstance();
  rt::GameObject* jet = gm ? gm->currentPlayerObject.Get() : nullptr;
  if (PlayerController* player = jet ? jet->GetComponent<PlayerController>() : nullptr)
    player->PlayerReactive();
}

// isRewardedVideo is still false from the start of Countdown, so declining leads to the game-over
// dialog.
void ContinueTimer::CrossTheRestore() { StopCountdown(); }

void ContinueTimer::ShowTimerText(int seconds) {
  if (rt::Text* text = timerText.Get()) text->text = std::to_string(seconds);
}

void ContinueTimer::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("gameContoller", gameContoller);
  f.Field("scoreBoard", scoreBoard);
  f.Field("videoNotAvailableDialog", videoNotAvailableDialog);
  f.Field("internetDialog", internetDialog);
  f.Field("insufficientCoinDialog", insufficientCoinDialog);
  f.Field("congratulationsToEarnCoinDialog", congratulationsToEarnCoinDialog);
  f.Field("timerValue", timerValue);
  f.Field("timerCicle", timerCicle);
  f.Field("timerText", timerText);
  f.Field("playerRestoreDialog", playerRestoreDialog);
  f.Field("timerInt", timerInt);
  f.Field("timerFloat", timerFloat);
  f.Operation("ActiveRestoreDialog", &ContinueTimer::ActiveRestoreDialog);
  f.Operation("StartCountDown", &ContinueTimer::StartCountDown);
  f.Operation("DeactiveRestoreDialog", &ContinueTimer::DeactiveRestoreDialog);
  f.Operation("PayCoinToRestore", &ContinueTimer::PayCoinToRestore);
  f.Operation("WatchVideoToRestore", &ContinueTimer::WatchVideoToRestore);
  f.Operation("WatchVideoToEarnCoin", &ContinueTimer::WatchVideoToEarnCoin);
  f.Operation("NoVideoAvailable", &ContinueTimer::NoVideoAvailable);
  f.Operation("EarnCoinMethod", &ContinueTimer::EarnCoinMethod);
  f.Operation("RestorePlayer", &ContinueTimer::RestorePlayer);
  f.Operation("CrossTheRestore", &ContinueTimer::CrossTheRestore);
  f.Operation("StopCountdown", &ContinueTimer::StopCountdown);
  f.Operation("Countdown", &ContinueTimer::Countdown);
}

void ContinueTimer::ReflectStatics(rt::Fields& f) { f.Field("isRewardedVideo", isRewardedVideo); }

}  // namespace skybolt
