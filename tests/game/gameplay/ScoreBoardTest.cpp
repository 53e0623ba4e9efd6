// The score board: one metre per tenth of a second of game clock while the jet
// flies in a gameplay scene, the best distance following the run, and the three
// texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerPrefManager.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/ScoreBoard.h"
#include "tests/game/gameplay/GameplayFixture.h"

namespace skybolt::test {
namespace {

class ScoreBoardTest : public GameplayFixture {
 protected:
  ScoreBoard& Board() { return *Get<ScoreBoard>("scoreBoard"); }
  GameManager& Gm() { return *GameManager::gameManagerInstance(); }
  std::string TextOf(const char* name) { return Get<rt::Text>(name)->text; }
};

TEST_F(ScoreBoardTest, DistanceGrowsOneMetreOnTheFirstFrameMoreThanATenthAfterTheLastStep) {
  StartLaterRun();  // the board started one frame ago
  struct Case {
    int frames;  // frames since the board started
    int minMetres, maxMetres;
  };
  int run = 1;
  for (const Case& c : std::vector<Case>{{5, 0, 0}, {8, 1, 1}, {60, 8, 9}, {600, 84, 88}}) {
    Frames(c.frames - run);
    run = c.frames;
    EXPECT_GE(Board().distance, c.minMetres) << c.frames << " frames";
    EXPECT_LE(Board().distance, c.maxMetres) << c.frames << " frames";
  }
  Frames(1);
  // The game state shows the count as it stood before this frame's step.
  EXPECT_GE(Board().distance - Gm().distanaceInMeter, 0);
  EXPECT_LE(Board().distance - Gm().distanaceInMeter, 1);
  EXPECT_EQ(TextOf("totalDistance"), ScoreBoard::MetreText(Gm().distanaceInMeter));
}

TEST_F(ScoreBoardTest, NoDistanceWhilePausedOrWithoutAFlyingJet) {
  StartLaterRun();
  Seconds(1);
  const int before = Board().distance;
  rt::Time::timeScale = 0;
  Seconds(1);
  EXPECT_EQ(Board().distance, before) << "paused";
  rt::Time::timeScale = 1;
  PlayerController::IsJetActive(false);
  Seconds(1);
  EXPECT_EQ(Board().distance, before) << "jet inactive";
  PlayerController::IsJetActive(true);
  Seconds(1);
  EXPECT_GT(Board().distance, before);
}

TEST_F(ScoreBoardTest, TheBestDistanceFollowsTheRunOnlyOnceTheRunReachesIt) {
  struct Case {
    int best;
    double seconds;
    bool follows;
  };
  for (const Case& c : std::vector<Case>{{0, 0.05, true}, {5, 2, true}, {1000, 2, false}}) {
    StartRun(3, [&] {
      Store().SetInt("gameplaytutorial", 2);
      GameManager::gameManagerInstance()->highestDistanceInMeter = c.best;
    });
    Seconds(c.seconds);
    if (c.follows) {
      EXPECT_EQ(Gm().highestDistanceInMeter, Board().distance) << "best " << c.best;
    } else {
      EXPECT_EQ(Gm().highestDistanceInMeter, c.best);
    }
    Seconds(1);  // the texts are all filled a second after start
    EXPECT_EQ(TextOf("totalHighDistance"), ScoreBoard::MetreText(Gm().highestDistanceInMeter));
  }
}

TEST_F(ScoreBoardTest, CoinsShowAsAPlainNumberAndRiseByWhatIsAdded) {
  StartLaterRun();
  Gm().earnedCoins = 99;
  Board().SetTotalCoinsValue(1);
  EXPECT_EQ(Gm().earnedCoins, 100);
  EXPECT_EQ(TextOf("totalCoins"), "100");
  Board().SetTotalCoinsValue(500);
  EXPECT_EQ(TextOf("totalCoins"), "600");
}

TEST_F(ScoreBoardTest, AMeasuringFrameWritesWhatACoinPickupStoredToTheDevice) {
  StartLaterRun();
  PlayerPrefManager::Instance()->SetTotalCoinsInPlayerPrefs(17);  // a pickup writes without a save
  Frames(1);
  StartApp(-1);  // the next launch reads what reached the device
  EXPECT_EQ(StoredInts()["totalcoins"], 17);
}

TEST_F(ScoreBoardTest, InTheMainMenuItOnlyShowsCoinsAndTheBestDistance) {
  StartApp(0);
  Frames(1);
  rt::SceneManager::LoadScene(1);
  Frames(2);  // the menu has started and loaded the stored progress
  Gm().earnedCoins = 12;
  Gm().highestDistanceInMeter = 340;
  PlayerController::IsJetActive(true);  // left over from a run
  std::vector<rt::Text*> texts;
  for (const char* name : {"menu_coins", "menu_distance", "menu_best"}) {
    rt::GameObject* go = rt::World::Current().CreateObject(name);
    go->AddComponent<rt::RectTransform>();
    texts.push_back(go->AddComponent<rt::Text>());
    texts.back()->text = "untouched";
  }
  auto* board = Make<ScoreBoard>("menu_score_board");
  board->totalCoins = texts[0];
  board->totalDistance = texts[1];
  board->totalHighDistance = texts[2];
  Seconds(0.9);
  EXPECT_EQ(texts[0]->text, "untouched") << "filled a second after start";
  Seconds(0.2);
  EXPECT_EQ(texts[0]->text, "12");
  EXPECT_EQ(texts[1]->text, "untouched");
  EXPECT_EQ(texts[2]->text, "340 M");
  EXPECT_EQ(board->distance, 0) << "never measures outside a run";
}

}  // namespace
}  // namespace skybolt::test
