/*
 * Carries a run from its setup to one of its ends. Start prepares the scene and, if the tutorial
 * has not been done, holds the jet inactive until TutorialEnd starts the gun and, in endless mode,
 * the spawners. Pausing works through the global time scale and the drag flag, which resuming puts
 * back. Home, restart, game over and a won level all store progress through SaveRunProgress.
 * Health and the ad counters are static, so they carry over from one scene to the next unless they
 * are reset.
 */
#include "game/gameplay/GameContoller.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameSceneManager.h"
#include "game/core/PlayerPrefManager.h"
#include "game/core/SoundManager.h"
#include "game/enemies/AlertFireBallManager.h"
#include "game/enemies/EnemyManager.h"
#include "game/gameplay/ContinueTimer.h"
#include "game/gameplay/JetFighterDragControl.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/ScoreBoard.h"
#include "game/weapons/BulletManager.h"

namespace skybolt {

namespace {
constexpr int kFullHealth = 3;
constexpr float kTutorialJetY = 19.77f;
constexpr int kMainMenuIndex = 1;
// Start tests the stored mark only against 0, so this value keeps the tutorial from showing again.
constexpr int kTutorialDone = 2;
}  // namespace

void GameContoller::Awake() {
  // Holds a reference to this controller and is owned by it, so it cannot outlive what it refers
  // to; its destructor takes the focus listener away.
  lostFocusPause_ = std::make_unique<LostFocusPause>(*this);
  if (GameManager* gm = GameManager::gameManagerInstance()) {
    gm->gm_gameContoller = this;
    gm->canPlayerRestore = true;
  }
}

void GameContoller::Start() {
  // A restart from the pause dialog reloads the scene with the time scale still at 0; without this
  // line the new run would begin frozen.
  rt::Time::timeScale = 1;
  GameManager* gm = GameManager::gameManagerInstance();
  if (gm) gm->distanaceInMeter = 0;
  ResetHealth();
  if (ScoreBoard* board = scoreBoard.Get()) {
    board->SetTotalDistanceText();
    board->SetTotalCoinsText();
  }
  SetActive(pauseDialog, false);
  SetActive(gameOverDialog, false);
  PlayerController::IsJetActive(true);
  PlayerPrefManager* prefs = PlayerPrefManager::Instance();
  const int chosen = gm ? gm->currentPlayerIndex : 0;
  // An index outside the list, negative or too large, gives no jet: the loop below then hides them
  // all and none is shown. Without a GameManager the first jet is used.
  rt::GameObject* chosenJet = chosen >= 0 && static_cast<size_t>(chosen) < jetFighters.size()
                                  ? jetFighters[static_cast<size_t>(chosen)].Get()
                                  : nullptr;
  if (prefs && prefs->GetGamePlayTutorialInPlayerPrefs() == 0) {
    tutorialPending_ = true;
    PlayerController::IsJetActive(false);
    SetActive(jetTutorialBG, true);
    if (chosenJet) {
      rt::Vec3 p = chosenJet->transform().position();
      tutorialJet_ = chosenJet;
      // The height is kept before the jet is moved, because TutorialEnd needs it to bring the jet
      // back down in level mode.
      jetStartY_ = p.y;
      chosenJet->transform().SetPosition({p.x, kTutorialJetY, p.z});
    }
  }
  // Hides every jet first, so that at most the chosen one is active, whatever the scene had
  // switched on.
  for (const rt::Ref<rt::GameObject>& jet : jetFighters) SetActive(jet, false);
  if (chosenJet) chosenJet->SetActive(true);
  if (AdManager* ads = AdManager::Instance()) ads->ShowAdmobBannerAd_AdManager();
}

void GameContoller::TutorialEnd() {
  if (!tutorialPending_) return;
  tutorialPending_ = false;
  PlayerController::IsJetActive(true);
  // The mark is written here rather than at run start, so the gun and the
  // spawners, whatever order they started in, all saw the tutorial pending and
  // left their timers to this call.
  if (PlayerPrefManager* prefs = PlayerPrefManager::Instance())
    prefs->SetGamePlayTutorialInPlayerPrefs(kTutorialDone);
  SetActive(jetTutorialBG, false);
  // In level mode the first wave flies in where the tutorial parked the jet, so
  // play starts low on the screen, as a later run does; the endless run goes on
  // from where the jet was parked.
  if (rt::GameObject* jet = tutorialJet_.Get(); jet && !InEndlessMode()) {
    rt::Vec3 p = jet->transform().position();
    jet->transform().SetPosition({p.x, jetStartY_, p.z});
  }
  if (BulletManager* gun = bulletManager.Get()) gun->InitBulletManager();
  // In level mode only the gun is started; the spawner and the fireball alerts belong to the
  // endless run. CancelRunTimers makes the same split.
  if (InEndlessMode()) {
    if (EnemyManager* spawner = enemyManager.Get()) spawner->InitEnemyManager();
    if (AlertFireBallManager* alerts = alertFireBallManager.Get()) alerts->InitAlertFireBallManager();
  }
}

void GameContoller::AddCoins() {
  if (ScoreBoard* board = scoreBoard.Get()) board->SetTotalCoinsValue(1);
}

void GameContoller::SetRocketText(int rocketCounter) {
  if (rt::Text* text = rocketText.Get()) text->text = std::to_string(rocketCounter);
}

std::string GameContoller::GetRocketText() const {
  const rt::Text* text = rocketText.Get();
  return text ? text->text : std::string();
}

void GameContoller::PauseOnClick() { OnGamePause(); }
void GameContoller::ResumeOnClick() { OnGameResume(); }
void GameContoller::HomeOnClick() { OnGameHome(); }
void GameContoller::RestartOnClick() { OnGameRestart(); }

// Shows as many children of the "Hearts" object as there is health left. With health 2 and three
// hearts, children 0 and 1 are shown and child 2 is hidden; at 0 or below all are hidden.
void GameContoller::UpdateHeartImages() {
  rt::GameObject* hearts = rt::Find("Hearts");
  if (!hearts) return;
  const int health = PlayerController::playerHealth;
  const rt::Transform& row = hearts->transform();
  for (int i = 0; i < row.childCount(); ++i) row.GetChild(i)->gameObject().SetActive(i < health);
}

void GameContoller::OnGamePause() {
  rt::Time::timeScale = 0;
  JetFighterDragControl::isJetDrag = false;
  // Counts 0, 1, 2 on the first three pauses, and the fourth finds 3, shows the ad and starts
  // over. The count is static, so pauses in earlier runs count too.
  if (pauseAds == 3) {
    pauseAds = 0;
    if (GameManager* gm = GameManager::gameManagerInstance()) gm->gamePause = true;
    if (AdManager* ads = AdManager::Instance()) ads->ShowAdmobInterstitialAd_AdManager();
  } else {
    ++pauseAds;
  }
  SetActive(pauseDialog, true);
  // Set once more after the ad call, so the run stands still behind the dialog whatever that call
  // did to the time scale.
  rt::Time::timeScale = 0;
}

void GameContoller::OnGameResume() {
  rt::Time::timeScale = 1;
  GameManager* gm = GameManager::gameManagerInstance();
  if (gm) gm->gamePause = false;
  // Sound comes back only if the player has it switched on; a missing GameManager counts as off.
  if (gm && gm->isAudioActive) {
    rt::Log("sound enabled");
    SoundManager::AllAudioPlay();
  } else {
    rt::Log("sound disbaled");
    SoundManager::AllAudioPause();
  }
  SetActive(pauseDialog, false);
  JetFighterDragControl::isJetDrag = true;
  rt::Log("Audio Sourace State {}", rt::AudioListener::pause ? "True" : "False");
}

void GameContoller::OnGameHome() {
  // The third press finds 2 and shows the ad; the first two only count up.
  if (homeAds == 2) {
    homeAds = 0;
    if (AdManager* ads = AdManager::Instance()) ads->ShowAdmobInterstitialAd_AdManager();
  } else {
    ++homeAds;
  }
  // Home can be pressed while paused, and the time scale is global, so it has to run again before
  // the menu loads.
  rt::Time::timeScale = 1;
  CancelRunTimers();
  // Leaving the run ends it as well: store what it earned before the scene goes.
  SaveRunProgress();
  GameSceneManager::LoadTheScene(kMainMenuIndex);
}

void GameContoller::OnGameRestart() {
  CancelRunTimers();
  if (InEndlessMode()) ResetHealth();
  SaveRunProgress();
  GameSceneManager::ReloadTheCurrentScene();
  // The health is static, so reloading the scene does not refill it by itself.
  ResetHealth();
}

// The game-over dialog stores the run's progress itself (see there).
void GameContoller::GameEndDialog() { GameOverDialog(); }

void GameContoller::GameRestore() {
  if (ContinueTimer* timer = continueTimer.Get()) timer->ActiveRestoreDialog();
}

void GameContoller::GameOverDialog() {
  // Every lost run ends here: a second loss of the jet, but also a declined or
  // timed-out continue and a level shot's fatal hit, after which nothing
  // measures or saves any more. What the run earned since the last coin (the
  // best distance, coins from the continue offer's ad) is stored now.
  SaveRunProgress();
  if (AdManager* ads = AdManager::Instance()) ads->ShowAdmobInterstitialAd_AdManager();
  // StopCountdown has already hidden the offer when it calls this method; other callers, such as
  // GameEndDialog, rely on this line.
  if (ContinueTimer* timer = continueTimer.Get()) timer->DeactiveRestoreDialog();
  SetActive(gameOverDialog, true);
}

void GameContoller::LevelComlpete_YouWin() {
  SaveRunProgress();  // a won level ends the run too; its next button starts another
  if (ContinueTimer* timer = continueTimer.Get()) timer->DeactiveRestoreDialog();
  SetActive(gameCompleteDialog, true);
  if (AdManager* ads = AdManager::Instance()) ads->ShowAdmobInterstitialAd_AdManager();
}

// Only hides the two dialogs; a countdown that is running is not stopped by this.
void GameContoller::HideDialogsOnRestore() {
  if (ContinueTimer* timer = continueTimer.Get()) timer->DeactiveRestoreDialog();
  SetActive(gameOverDialog, false);
}

void GameContoller::SaveRunProgress() {
  PlayerPrefManager* prefs = PlayerPrefManager::Instance();
  if (!prefs) return;
  prefs->SaveCoinDistanceToPlayerPrefs();  // the game state's best distance and coins
  // Comes after the values are handed over, or the save would miss them.
  prefs->PrefDataSave();
}

void GameContoller::CancelRunTimers() {
  if (BulletManager* gun = bulletManager.Get()) gun->CancelTheBulletInvoke();
  // Outside endless mode TutorialEnd never started the spawner or the alerts, so only the gun has
  // calls to cancel.
  if (!InEndlessMode()) return;
  if (EnemyManager* spawner = enemyManager.Get()) spawner->CancelEnemyTheInvoke();
  if (AlertFireBallManager* alerts = alertFireBallManager.Get()) alerts->CancelTheAllInvoke();
}

void GameContoller::ResetHealth() {
  // Set before the redraw, since UpdateHeartImages reads this value.
  PlayerController::playerHealth = kFullHealth;
  UpdateHeartImages();
}

// Without a GameManager the answer is false, so the run is handled as level mode.
bool GameContoller::InEndlessMode() {
  const GameManager* gm = GameManager::gameManagerInstance();
  return gm && gm->gameMode == GAME_MODE::ENDLESS_MODE;
}

void GameContoller::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("continueTimer", continueTimer);
  f.Field("bulletManager", bulletManager);
  f.Field("enemyManager", enemyManager);
  f.Field("alertFireBallManager", alertFireBallManager);
  f.Field("rocketText", rocketText);
  f.Field("scoreBoard", scoreBoard);
  f.Field("pauseDialog", pauseDialog);
  f.Field("gameOverDialog", gameOverDialog);
  f.Field("jetTutorialBG", jetTutorialBG);
  f.Field("gameCompleteDialog", gameCompleteDialog);
  f.Field("jetFighters", jetFighters);
  f.Operation("AddCoins", &GameContoller::AddCoins);
  f.Operation("SetRocketText", &GameContoller::SetRocketText);
  f.Operation("PauseOnClick", &GameContoller::PauseOnClick);
  f.Operation("ResumeOnClick", &GameContoller::ResumeOnClick);
  f.Operation("HomeOnClick", &GameContoller::HomeOnClick);
  f.Operation("RestartOnClick", &GameContoller::RestartOnClick);
  f.Operation("UpdateHeartImages", &GameContoller::UpdateHeartImages);
  f.Operation("TutorialEnd", &GameContoller::TutorialEnd);
  f.Operation("GameEndDialog", &GameContoller::GameEndDialog);
  f.Operation("GameRestore", &GameContoller::GameRestore);
  f.Operation("GameOverDialog", &GameContoller::GameOverDialog);
  f.Operation("LevelComlpete_YouWin", &GameContoller::LevelComlpete_YouWin);
  f.Operation("HideDialogsOnRestore", &GameContoller::HideDialogsOnRestore);
}

// Kept apart from Reflect because these counters belong to the class and not to one controller.
void GameContoller::ReflectStatics(rt::Fields& f) {
  f.Field("homeAds", homeAds);
  f.Field("pauseAds", pauseAds);
}

}  // namespace skybolt
