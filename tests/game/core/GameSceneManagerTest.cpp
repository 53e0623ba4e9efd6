// Scene navigation by build index and by name on the shipped scene list.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "game/core/GameSceneManager.h"
#include "tests/game/core/GameCoreFixture.h"
#include "tests/support/WarningCapture.h"

namespace skybolt::test {
namespace {

// Drives the static scene calls on the real build list and reads the outcome back through the same
// class. A load is only a request: the active scene changes when the frame is stepped, so each
// test calls Settle between asking and checking.
class GameSceneManagerTest : public GameCoreFixture {
 protected:
  // A request takes effect at the end of the frame.
  void Settle() { Frames(1); }
};

// The order matters as much as the names: tests start scenes by plain number, such as 3 for the
// random game play scene, so moving an entry changes what they run.
TEST_F(GameSceneManagerTest, TheBuildListNamesTheFiveScenes) {
  StartApp(-1);
  const char* names[] = {"splash", "main_menu", "selection", "game_play_random", "game_play_level"};
  for (int index = 0; index < 5; ++index) {
    const rt::SceneInfo* scene = app_->Scenes().Lookup(index);
    ASSERT_NE(scene, nullptr) << index;
    EXPECT_EQ(scene->name, names[index]);
  }
  EXPECT_EQ(GameSceneManager::gamePlayRandomScene, "game_play_random");
  EXPECT_EQ(GameSceneManager::gamePlayLevelScene, "game_play_level");
}

// A move is one step in the build index, so 0 goes to 1 and 4 goes to 3. The cases stay inside the
// list of 0 to 4.
TEST_F(GameSceneManagerTest, NextAndPreviousFollowTheBuildOrder) {
  struct Case {
    int from;
    void (*move)();
    int to;
  };
  for (Case c :
       {Case{0, &GameSceneManager::LoadNextScene, 1}, Case{1, &GameSceneManager::LoadNextScene, 2},
        Case{4, &GameSceneManager::LoadPreviousScene, 3}, Case{2, &GameSceneManager::LoadPreviousScene, 1}}) {
    StartApp(c.from);
    ASSERT_EQ(GameSceneManager::GetTheSceneIndex(), c.from);
    c.move();
    EXPECT_EQ(GameSceneManager::GetTheSceneIndex(), c.from);  // not before the frame ends
    Settle();
    EXPECT_EQ(GameSceneManager::GetTheSceneIndex(), c.to) << "from " << c.from;
  }
}

TEST_F(GameSceneManagerTest, ScenesByIndexAndByExactName) {
  StartApp(1);
  GameSceneManager::LoadTheScene(3);
  Settle();
  // GetTheScene loads nothing: it tells whether the given index or name is that of the active
  // scene.
  EXPECT_TRUE(GameSceneManager::GetTheScene(3));
  EXPECT_TRUE(GameSceneManager::GetTheScene(std::string("game_play_random")));
  EXPECT_FALSE(GameSceneManager::GetTheScene(std::string("game_play_level")));
  EXPECT_EQ(GameSceneManager::GetTheSceneName(), "game_play_random");

  GameSceneManager::LoadTheScene(std::string("game_play_level"));
  Settle();
  EXPECT_EQ(GameSceneManager::GetTheSceneIndex(), 4);
  EXPECT_TRUE(GameSceneManager::GetTheScene(std::string("game_play_level")));
  // Names are compared with their case, so this spelling does not match the scene that is running.
  EXPECT_FALSE(GameSceneManager::GetTheScene(std::string("Game_Play_Level")));
  EXPECT_FALSE(GameSceneManager::GetTheScene(3));

  GameSceneManager::LoadTheScene(std::string(GameSceneManager::mainMenuScene));
  Settle();
  EXPECT_EQ(GameSceneManager::GetTheSceneIndex(), 1);
}

TEST_F(GameSceneManagerTest, ReloadStartsTheRunningSceneAfresh) {
  StartApp(3);
  // The Ref turns null when its object is destroyed, which a raw pointer could not show after the
  // reload.
  rt::Ref<rt::GameObject> before = rt::Find("game_controller");
  ASSERT_TRUE(before);
  // Made at run time and not part of the scene's data, so a true reload must lose it while
  // game_controller comes back as a new object.
  rt::CreateObject("left_over");
  GameSceneManager::ReloadTheCurrentScene();
  Settle();
  EXPECT_EQ(GameSceneManager::GetTheSceneIndex(), 3);
  EXPECT_EQ(rt::Find("left_over"), nullptr);
  EXPECT_FALSE(before);                             // the old scene's objects are gone
  EXPECT_NE(rt::Find("game_controller"), nullptr);  // and the scene's own are back
}

TEST_F(GameSceneManagerTest, AnUnknownSceneLeavesTheRunningOne) {
  StartApp(1);
  rt::test::WarningCapture errors;
  GameSceneManager::LoadTheScene(std::string("no_such_scene"));
  // Index 9 is outside the five scenes. Each of the two bad requests reports once, hence the count
  // of 2.
  GameSceneManager::LoadTheScene(9);
  Settle();
  EXPECT_EQ(errors.Count(), 2);
  EXPECT_EQ(GameSceneManager::GetTheSceneIndex(), 1);
}

}  // namespace
}  // namespace skybolt::test
