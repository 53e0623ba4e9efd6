#pragma once
// GameContoller: runs one run in a gameplay scene. It sets the run up (time
// scale, distance, hearts, score texts, the chosen jet, the first-run
// tutorial, the banner), owns pause, resume, home and restart, draws the
// hearts and the rocket count, and opens the end-of-run dialogs. One per
// gameplay scene, on the object "game_controller".
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/gameplay/LostFocusPause.h"
#include "game/jet/JetRun.h"

namespace rt {
class Text;
}

namespace skybolt {

class AlertFireBallManager;
class BulletManager;
class ContinueTimer;
class EnemyManager;
class ScoreBoard;

class GameContoller : public JetRun {
 public:
  rt::Ref<ContinueTimer> continueTimer;
  rt::Ref<BulletManager> bulletManager;
  rt::Ref<EnemyManager> enemyManager;
  rt::Ref<AlertFireBallManager> alertFireBallManager;
  rt::Ref<rt::Text> rocketText;
  rt::Ref<ScoreBoard> scoreBoard;
  rt::Ref<rt::GameObject> pauseDialog;
  rt::Ref<rt::GameObject> gameOverDialog;
  rt::Ref<rt::GameObject> jetTutorialBG;
  rt::Ref<rt::GameObject> gameCompleteDialog;
  std::vector<rt::Ref<rt::GameObject>> jetFighters;  // hangar order: index = currentPlayerIndex
  // Over the app's life: Home presses and pauses since the last interstitial of each.
  static inline int homeAds = 0;
  static inline int pauseAds = 0;

  void Awake() override;
  void Start() override;
  void Reflect(rt::Fields& fields) override;
  static void ReflectStatics(rt::Fields& fields);
  static void ResetStatics() {
    homeAds = 0;
    pauseAds = 0;
  }

  void AddCoins() override;
  void SetRocketText(int rocketCounter) override;
  std::string GetRocketText() const;
  void PauseOnClick();
  void ResumeOnClick();
  void HomeOnClick();
  void RestartOnClick();
  void UpdateHeartImages() override;
  void TutorialEnd();
  void GameEndDialog();
  void GameRestore();
  void GameOverDialog();
  void LevelComlpete_YouWin();
  void HideDialogsOnRestore();

 private:
  void OnGamePause();
  void OnGameResume();
  void OnGameHome();
  void OnGameRestart();
  // The best distance and the coin balance, written and saved to the device.
  void SaveRunProgress();
  // The gun's timed calls, and in endless mode the spawner's and the alerts'.
  void CancelRunTimers();
  void ResetHealth();
  static bool InEndlessMode();
  // The first-run tutorial is showing and its end has not started the run yet;
  // keeps TutorialEnd from starting the timers a second time.
  bool tutorialPending_ = false;
  // The chosen jet and the height it starts a run at, kept while the tutorial
  // parks it at the top: in level mode the first wave comes in there.
  rt::Ref<rt::GameObject> tutorialJet_;
  float jetStartY_ = 0;
  // Pauses the run when the player looks away (the window's focus, the background).
  std::unique_ptr<LostFocusPause> lostFocusPause_;
};

}  // namespace skybolt
