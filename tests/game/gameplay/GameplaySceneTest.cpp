// Both gameplay scenes as shipped: the run's objects by their fixed names, the
// dialogs closed, the HUD filled in at the start of a run.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/gameplay/GameContoller.h"
#include "tests/game/gameplay/GameplayFixture.h"

namespace skybolt::test {
namespace {

// Loads each gameplay scene as a later run, passing the test parameter on as the build index, and
// checks the state two frames after the load, before any input. Objects are found by name, so
// renaming one in a scene means changing it here as well.
class GameplaySceneTest : public GameplayFixture, public ::testing::WithParamInterface<int> {};

TEST_P(GameplaySceneTest, ARunStartsWithTheHudAndEveryDialogClosed) {
  StartLaterRun(GetParam());
  ASSERT_NE(Get<GameContoller>("game_controller"), nullptr);
  // Other code reaches the controller through the game state, so that reference must be the very
  // component in this scene.
  EXPECT_EQ(GameManager::gameManagerInstance()->gm_gameContoller.Get(),
            Get<GameContoller>("game_controller"));
  for (const char* dialog : {"pauseDialog", "gameOverDialog", "gameCompleteDialog", "playerRestoreDialog",
                             "jetTutorialBG", "insufficientCoinDialog", "congratulationsToEarnCoinDialog",
                             "videoNotAvailableDialog", "internetDialog"})
    EXPECT_FALSE(Active(dialog)) << dialog;
  EXPECT_EQ(Get<rt::Text>("totalDistance")->text, "0 M");
  EXPECT_EQ(Get<rt::Text>("totalCoins")->text, "0");
  // The third heart speaks for the whole row, as it is lit only at three hearts or more.
  for (const char* widget : {"Pause", "shieldBtn", "RocketMissileAttack", "rocketText", "Hearts/heart_3"})
    EXPECT_TRUE(Active(widget)) << widget;

  rt::Camera* camera = Get<rt::Camera>("Main Camera");
  ASSERT_NE(camera, nullptr);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 11);
  // This is the depth that the drag test expects the jet to keep.
  EXPECT_FLOAT_EQ(Object("upper_boundary_collider")->transform().position().z, 87);
}

INSTANTIATE_TEST_SUITE_P(BothModes, GameplaySceneTest, ::testing::Values(3, 4));

}  // namespace
}  // namespace skybolt::test
