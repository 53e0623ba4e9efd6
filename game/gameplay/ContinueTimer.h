#pragma once
// ContinueTimer: the continue offer after the jet's first fatal hit. A
// countdown runs on the dialog; within it the player may watch a rewarded ad
// (or pay coins) to get the jet back with full health, or decline. Declining or
// running out shows the game-over dialog.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace rt {
class Image;
class Text;
}  // namespace rt

namespace skybolt {

class GameContoller;
class ScoreBoard;

class ContinueTimer : public rt::Behaviour {
 public:
  // What a continue costs, and what the coin ad of the insufficient-coin dialog pays.
  static constexpr int restoreCoinPrice = 100;
  static constexpr int earnCoinReward = 500;

  rt::Ref<GameContoller> gameContoller;
  rt::Ref<ScoreBoard> scoreBoard;
  rt::Ref<rt::GameObject> videoNotAvailableDialog;
  rt::Ref<rt::GameObject> internetDialog;
  rt::Ref<rt::GameObject> insufficientCoinDialog;
  rt::Ref<rt::GameObject> congratulationsToEarnCoinDialog;
  int timerValue = 0;  // seconds of the countdown (scene data)
  rt::Ref<rt::Image> timerCicle;
  rt::Ref<rt::Text> timerText;
  rt::Ref<rt::GameObject> playerRestoreDialog;
  int timerInt = 0;      // the next whole second to show
  float timerFloat = 0;  // seconds left
  rt::RoutineHandle countdown;
  // The offer ended by a restore, so its end must not show the game-over dialog.
  static inline bool isRewardedVideo = false;

  void Start() override;
  void Reflect(rt::Fields& fields) override;
  static void ReflectStatics(rt::Fields& fields);
  static void ResetStatics() { isRewardedVideo = false; }

  void ActiveRestoreDialog();
  void StartCountDown();
  void DeactiveRestoreDialog();
  void PayCoinToRestore();
  void WatchVideoToRestore();
  void WatchVideoToEarnCoin();
  void NoVideoAvailable();
  void EarnCoinMethod();
  void RestorePlayer();
  void CrossTheRestore();

 private:
  void StopCountdown();
  rt::Routine Countdown();
  // Registers the two ad callbacks and asks for the rewarded ad; without a
  // network only the internet dialog opens.
  void ShowRewardedAd(void (ContinueTimer::*onReward)());
  void ShowTimerText(int seconds);
};

}  // namespace skybolt
