// The run controller in the shipped endless and level scenes: the hearts, the
// first-run tutorial, pause and resume, Home and Restart with their
// interstitials, and the end-of-run dialogs.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/enemies/AlertFireBallManager.h"
#include "game/enemies/EnemyManager.h"
#include "game/gameplay/ContinueTimer.h"
#include "game/gameplay/GameContoller.h"
#include "game/gameplay/JetFighterDragControl.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/ScoreBoard.h"
#include "game/levels/EnemyFireLevelOne.h"
#include "game/levels/LevelOne.h"
#include "game/weapons/BulletManager.h"
#include "tests/game/gameplay/GameplayFixture.h"

namespace skybolt::test {
namespace {

// Runs GameContoller in the endless scene (build index 3) and the level scene (4), calling its
// button handlers directly instead of pressing buttons. The results are read from the jet, the
// dialogs, the ad network and the stored values. Several tests restart or change scene midway, so
// the helpers look objects up by name at every call. Pauses and Home presses are counted across
// scene loads, which makes the number of presses within a test matter.
class GameContollerTest : public GameplayFixture {
 protected:
  // A reference kept across a restart or scene load would point at the old scene's controller, so
  // call this again after one.
  GameContoller& Controller() { return *Get<GameContoller>("game_controller"); }
  // Gives the children's own active flags in child order, so comparing the vectors checks which
  // hearts are lit as well as how many.
  std::vector<bool> HeartsShown() {
    std::vector<bool> shown;
    for (rt::Transform* heart : Object("Hearts")->transform().children())
      shown.push_back(heart->gameObject().activeSelf());
    return shown;
  }
  void Pause() {
    Controller().PauseOnClick();
    Frames(1);
  }
  // Resuming comes first because it sets the time scale back to 1. The close call is made after
  // every resume, including those with no ad on screen.
  void ResumeAndCloseAd() {
    Controller().ResumeOnClick();
    rt::AdNetwork::Current()->CloseShownAd();
    Seconds(1);  // the next interstitial loads
  }
};

TEST_F(GameContollerTest, TheHeartRowShowsOneChildPerHeartLeft) {
  StartLaterRun();
  struct Case {
    int health;
    std::vector<bool> shown;
  };
  // Health 2 lights the first two hearts and hides the last. Values outside the row are covered
  // too: -1 lights none and 5 lights all three.
  for (const Case& c : std::vector<Case>{{3, {true, true, true}},
                                         {2, {true, true, false}},
                                         {1, {true, false, false}},
                                         {0, {false, false, false}},
                                         {-1, {false, false, false}},
                                         {5, {true, true, true}}}) {
    PlayerController::playerHealth = c.health;
    Controller().UpdateHeartImages();
    EXPECT_EQ(HeartsShown(), c.shown) << "health " << c.health;
  }
}

TEST_F(GameContollerTest, ARunStartsAtFullHealthAndNormalSpeedWithTheJetFlying) {
  // Plants what an earlier run could leave behind: slow time, one heart and 250 m. The stored 2
  // marks the tutorial as seen, so the run begins without waiting.
  StartRun(3, [this] {
    Store().SetInt("gameplaytutorial", 2);
    rt::Time::timeScale = 0.7f;
    PlayerController::playerHealth = 1;
    GameManager::gameManagerInstance()->distanaceInMeter = 250;
  });
  EXPECT_EQ(rt::Time::timeScale, 1);
  EXPECT_EQ(PlayerController::playerHealth, 3);
  EXPECT_EQ(HeartsShown(), (std::vector<bool>{true, true, true}));
  EXPECT_TRUE(PlayerController::IsJetActive());
  EXPECT_FALSE(Active("jetTutorialBG")) << "a later run starts at once";
  EXPECT_EQ(Get<rt::Text>("totalDistance")->text, "0 M");
}

TEST_F(GameContollerTest, TheFirstRunWaitsForTheTutorialAndMarksItSeenWhenItEnds) {
  StartRun();
  EXPECT_TRUE(Active("jetTutorialBG"));
  EXPECT_FALSE(PlayerController::IsJetActive());
  // The fallback is -1, so reading 0 proves that the key is stored and still unmarked, not merely
  // absent.
  EXPECT_EQ(Store().GetInt("gameplaytutorial", -1), 0) << "nothing is marked until the player closes it";
  Seconds(1);
  EXPECT_EQ(GameManager::gameManagerInstance()->distanaceInMeter, 0) << "no distance while the jet waits";

  Controller().TutorialEnd();
  EXPECT_FALSE(Active("jetTutorialBG"));
  EXPECT_TRUE(PlayerController::IsJetActive());
  EXPECT_EQ(Store().GetInt("gameplaytutorial", -1), 2);
  // The same one second that added no distance behind the tutorial must add some now that the jet
  // flies.
  Seconds(1);
  EXPECT_GT(GameManager::gameManagerInstance()->distanaceInMeter, 0);
}

// The tutorial parks the jet at the top. The endless run goes on from there; a
// level waits behind the tutorial and brings its first wave in where the jet
// was parked, so the jet goes back to its usual start.
TEST_F(GameContollerTest, AfterTheTutorialTheEndlessJetStaysParkedAndTheLevelJetMovesBack) {
  for (int scene : {3, 4}) {
    SCOPED_TRACE(scene);
    StartRun(scene, [this, scene] {
      Store().SetInt("gameplaytutorial", 0);  // a first run each time
      // The mode has to match the scene, since the end of the tutorial acts on it: 3 goes with
      // endless and 4 with level.
      GameManager::gameManagerInstance()->gameMode =
          scene == 3 ? GAME_MODE::ENDLESS_MODE : GAME_MODE::LEVEL_MODE;
    });
    rt::GameObject* jet = Object("jet_1");
    ASSERT_NE(jet, nullptr);
    EXPECT_FLOAT_EQ(jet->transform().position().y, 19.77f);
    Seconds(1);
    EXPECT_EQ(rt::World::Current().FindObjectOfType<LevelOne>(), nullptr) << "no wave behind the tutorial";

    Controller().TutorialEnd();
    Frames(1);
    EXPECT_FLOAT_EQ(jet->transform().position().y, scene == 3 ? 19.77f : 3.0f);
    // Comparing the two truth values checks both scenes in one line: the first wave must exist in
    // scene 4 and must not in scene 3.
    EXPECT_EQ(rt::World::Current().FindObjectOfType<LevelOne>() != nullptr, scene == 4);
  }
}

// The gun and the spawners decide at their own start whether the tutorial is
// still pending; here they start after the controller, the order in which a
// mark written at run start would let them start their timers as well.
TEST_F(GameContollerTest, OnTheFirstRunOnlyTheTutorialsEndStartsTheGunAndTheSpawnersTimers) {
  for (int scene : {3, 4}) {
    StartRun(scene);
    GameManager::gameManagerInstance()->gameMode =
        scene == 3 ? GAME_MODE::ENDLESS_MODE : GAME_MODE::LEVEL_MODE;
    auto* gun = Make<BulletManager>("test_bullet_manager");
    auto* spawner = Make<EnemyManager>("test_enemy_manager");
    auto* alerts = Make<AlertFireBallManager>("test_alert_fireball_manager");
    // Points the controller at the objects made here, so that TutorialEnd acts on the same ones
    // whose timers are checked.
    Controller().bulletManager = gun;
    Controller().enemyManager = spawner;
    Controller().alertFireBallManager = alerts;
    Seconds(1);
    EXPECT_FALSE(gun->IsInvoking()) << "scene " << scene;
    EXPECT_FALSE(spawner->IsInvoking()) << "scene " << scene;
    EXPECT_FALSE(alerts->IsInvoking()) << "scene " << scene;

    Controller().TutorialEnd();
    EXPECT_TRUE(gun->IsInvoking("BulletInvokeRepeating")) << "scene " << scene;
    EXPECT_EQ(spawner->IsInvoking(), scene == 3) << "the spawners run in endless mode only";
    EXPECT_EQ(alerts->IsInvoking("InstantiateAlert"), scene == 3);

    // The timer from the first TutorialEnd would hide a second start, so it is cancelled first; if
    // the gun is invoking afterwards, the second call started it.
    gun->CancelTheBulletInvoke();
    Controller().TutorialEnd();  // a second press of a hidden button, or a script
    EXPECT_FALSE(gun->IsInvoking()) << "the run starts once";
  }
}

TEST_F(GameContollerTest, EveryFourthPauseOfTheAppsLifeShowsAnInterstitial) {
  StartLaterRun();
  // With an ad ready beforehand, a pause that shows none means that none was asked for.
  LetAdsLoad();
  for (int pause = 1; pause <= 8; ++pause) {
    Pause();
    EXPECT_EQ(rt::Time::timeScale, 0);
    EXPECT_TRUE(Active("pauseDialog"));
    EXPECT_FALSE(JetFighterDragControl::isJetDrag);
    const bool fourth = pause % 4 == 0;
    EXPECT_EQ(ShownAd(), fourth ? rt::Json("interstitial") : rt::Json(nullptr)) << "pause " << pause;
    // gamePause follows the interstitial, not the pause itself: it stays false on pauses 1 to 3
    // although time is stopped.
    EXPECT_EQ(GameManager::gameManagerInstance()->gamePause, fourth) << "pause " << pause;
    ResumeAndCloseAd();
    EXPECT_EQ(rt::Time::timeScale, 1);
    EXPECT_FALSE(Active("pauseDialog"));
    EXPECT_TRUE(JetFighterDragControl::isJetDrag);
    EXPECT_FALSE(GameManager::gameManagerInstance()->gamePause);
    // After this restart, pause 4 is just the second in the new scene, yet it must show the ad; a
    // count kept by the scene would have started over.
    if (pause == 2) {  // the count carries over a restart
      Controller().RestartOnClick();
      Frames(2);
    }
  }
}

TEST_F(GameContollerTest, ResumeSaysWhetherSoundIsOn) {
  StartLaterRun();
  for (bool sound : {true, false}) {
    GameManager::gameManagerInstance()->isAudioActive = sound;
    Pause();
    // Drops whatever the pause logged, so the two lines left are those of ResumeOnClick. They are
    // compared letter for letter, so a change to the logged text must be made here too.
    logLines_.clear();
    Controller().ResumeOnClick();
    ASSERT_EQ(logLines_.size(), 2u);
    EXPECT_EQ(logLines_[0], sound ? "sound enabled" : "sound disbaled");
    EXPECT_EQ(logLines_[1], sound ? "Audio Sourace State False" : "Audio Sourace State True");
  }
}

TEST_F(GameContollerTest, EveryThirdHomePressShowsAnInterstitialAndOpensTheMainMenu) {
  StartLaterRun();
  LetAdsLoad();
  for (int press = 1; press <= 6; ++press) {
    Controller().HomeOnClick();
    EXPECT_EQ(rt::Time::timeScale, 1);
    // The ad is checked straight after the press, while the main menu, build index 1, is checked a
    // frame later, once the scene load has taken effect.
    EXPECT_EQ(ShownAd(), press % 3 == 0 ? rt::Json("interstitial") : rt::Json(nullptr)) << "press " << press;
    Frames(1);
    EXPECT_EQ(rt::SceneManager::GetActiveScene().buildIndex, 1);
    rt::AdNetwork::Current()->CloseShownAd();
    // The main menu replaced the run, so the endless scene is loaded again to have a controller
    // for the next press.
    rt::SceneManager::LoadScene(3);
    Seconds(1);
  }
}

TEST_F(GameContollerTest, RestartStartsAFreshRunWithoutAnAd) {
  StartLaterRun();
  LetAdsLoad();
  PlayerController::playerHealth = 1;
  // This is the first pause, which shows no interstitial, so an ad seen below could come only from
  // the restart.
  Pause();
  Controller().RestartOnClick();
  // Health is already full before any frame runs, so the reset does not wait for the scene to
  // reload.
  EXPECT_EQ(PlayerController::playerHealth, 3);
  Frames(2);
  EXPECT_EQ(rt::SceneManager::GetActiveScene().buildIndex, 3);
  EXPECT_EQ(ShownAd(), nullptr);
  EXPECT_EQ(rt::Time::timeScale, 1);
  EXPECT_EQ(GameManager::gameManagerInstance()->distanaceInMeter, 0);
  EXPECT_FALSE(Active("pauseDialog"));
  EXPECT_EQ(HeartsShown(), (std::vector<bool>{true, true, true}));
}

TEST_F(GameContollerTest, TheRunsEndSavesAndShowsGameOverWithTheRunsNumbers) {
  StartLaterRun();
  LetAdsLoad();
  GameManager* gm = GameManager::gameManagerInstance();
  gm->earnedCoins = 42;
  // Two seconds of flight give the run a distance above zero, without which the saved best and the
  // dialog text would prove little.
  Seconds(2);
  PlayerController::IsJetActive(false);  // as the jet's loss leaves it
  Controller().GameEndDialog();
  Frames(1);
  EXPECT_TRUE(Active("gameOverDialog"));
  EXPECT_EQ(ShownAd(), "interstitial");
  EXPECT_EQ(StoredInts()["totalcoins"], 42);
  EXPECT_EQ(StoredInts()["highDistance"], gm->highestDistanceInMeter);
  EXPECT_GT(gm->highestDistanceInMeter, 0);
  EXPECT_EQ(Get<rt::Text>("gameOverDialog/coinsText")->text, "42");
  EXPECT_EQ(Get<rt::Text>("gameOverDialog/distanceText")->text, ScoreBoard::MetreText(gm->distanaceInMeter));
}

// After the first loss nothing measures or saves any more, and leaving a run
// never did: however a run ends, the best distance flown since the last coin
// and the 500 coins of the continue offer's ad must reach the device.
TEST_F(GameContollerTest, EveryEndOfARunLeavesItsCoinsAndBestDistanceOnTheDevice) {
  enum class End { Declined, TimedOut, HomeFromTheOffer, RestartFromTheOffer, LevelShot, LevelWon };
  for (End end : {End::Declined, End::TimedOut, End::HomeFromTheOffer, End::RestartFromTheOffer,
                  End::LevelShot, End::LevelWon}) {
    const bool level = end == End::LevelShot || end == End::LevelWon;
    // The old app has to let go of its store before the directory is deleted. Starting from an
    // empty one also keeps a best distance saved by an earlier end from satisfying the checks for
    // this one.
    app_.reset();
    std::filesystem::remove_all(dir_);  // each end starts from a fresh install
    StartLaterRun(level ? 4 : 3);
    GameManager* gm = GameManager::gameManagerInstance();
    if (level) gm->gameMode = GAME_MODE::LEVEL_MODE;
    Seconds(2);  // a new best distance, with no coin picked up to store it
    auto* jet = Get<PlayerController>("jet_1");
    if (end == End::LevelShot) {
      // With no health left, the shot fired further down ends the run instead of costing a heart.
      PlayerController::playerHealth = 0;
    } else if (!level) {
      // The hit brings up the continue offer, and EarnCoinMethod then pays its 500 coins, so the
      // four endless ends start from the same state.
      jet->FireBallHit();
      Get<ContinueTimer>("continueTimer")->EarnCoinMethod();
    }
    // Both numbers are taken before the run ends, because a restart resets the run's own values.
    const int best = gm->highestDistanceInMeter;
    const int coins = gm->earnedCoins;
    // The labels are indexed by the enum's value, so they must stay in the order in which End
    // lists its members.
    const char* label = std::array{
        "declined", "timed out", "Home", "Restart", "level shot", "level won"}[static_cast<int>(end)];
    ASSERT_GT(best, 0) << label;
    ASSERT_EQ(coins, level ? 0 : 500) << label;

    switch (end) {
      case End::Declined:
        Get<ContinueTimer>("continueTimer")->CrossTheRestore();
        break;
      case End::TimedOut:
        Seconds(7);
        break;
      case End::HomeFromTheOffer:
        Controller().PauseOnClick();
        Controller().HomeOnClick();
        break;
      case End::RestartFromTheOffer:
        Controller().PauseOnClick();
        Controller().RestartOnClick();
        break;
      case End::LevelShot:
        // Calls the trigger handler directly with the jet's collider, so the hit doesn't depend on
        // the shot flying into the jet.
        Make<EnemyFireLevelOne>("level_shot")
            ->OnTriggerEnter(*jet->gameObject().GetComponent<rt::Collider>());
        break;
      case End::LevelWon:
        Controller().LevelComlpete_YouWin();  // as the boss's defeat calls it
        break;
    }
    Frames(2);
    // Home and Restart leave the scene, and a win has its own dialog, so game over is expected for
    // just these three ends.
    if (end == End::Declined || end == End::TimedOut || end == End::LevelShot) {
      EXPECT_TRUE(Active("gameOverDialog")) << label;
    }

    Store().Flush();
    // A second store opened on the flushed file reads what was really written, not what the
    // running app holds in memory. The -1 fallback matters for the level ends: their coins are 0,
    // and a key that was never saved must not pass for that.
    const rt::KeyValueStore onDevice(Store().File());
    EXPECT_EQ(onDevice.GetInt("highDistance", -1), best) << label;
    EXPECT_EQ(onDevice.GetInt("totalcoins", -1), coins) << label;
  }
}

TEST_F(GameContollerTest, LevelCompleteShowsItsDialogAndAnInterstitial) {
  StartLaterRun(4);
  LetAdsLoad();
  Controller().LevelComlpete_YouWin();
  EXPECT_TRUE(Active("gameCompleteDialog"));
  // A win must not bring up the offer to continue, which belongs to a lost jet.
  EXPECT_FALSE(Active("playerRestoreDialog"));
  EXPECT_EQ(ShownAd(), "interstitial");
}

TEST_F(GameContollerTest, TheRocketTextShowsTheStock) {
  StartLaterRun();
  Controller().SetRocketText(7);
  // The getter and the text component are checked separately, so a getter that returned a stored
  // number without updating the screen would fail.
  EXPECT_EQ(Controller().GetRocketText(), "7");
  EXPECT_EQ(Get<rt::Text>("rocketText")->text, "7");
}

}  // namespace
}  // namespace skybolt::test
