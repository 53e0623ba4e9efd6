// The rocket stock and launcher.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/gameplay/GameContoller.h"
#include "tests/game/weapons/WeaponsFixture.h"

namespace skybolt::test {
namespace {

// A launch creates a group of objects named "rocket", so RocketsInFlight counts single rockets
// while the stock counts launches.
class RocketManagerTest : public WeaponsFixture {
 protected:
  int Stored() { return prefs_->GetRocketMissileInPlayerPrefs(); }
  int RocketsInFlight() { return Count("rocket"); }
};

TEST_F(RocketManagerTest, AnEmptyStockLaunchesNothing) {
  ASSERT_EQ(rockets_->rocketCounter, 0);
  rockets_->RocketMissileAttackOnClick();
  Frames(1);
  EXPECT_EQ(RocketsInFlight(), 0);
  EXPECT_FALSE(RocketManager::isRocketMissileLaunched);
}

TEST_F(RocketManagerTest, OneFlightAtATimeAndThePressMeanwhileIsLost) {
  rockets_->IncrementInRocketMissile();
  rockets_->IncrementInRocketMissile();
  EXPECT_EQ(Stored(), 2);
  rockets_->RocketMissileAttackOnClick();
  EXPECT_TRUE(RocketManager::isRocketMissileLaunched);
  EXPECT_EQ(rockets_->rocketCounter, 1);
  EXPECT_EQ(Stored(), 1);
  Frames(1);
  // One press takes one from the stock but sends up a whole group, hence at least five objects for
  // one rocket spent.
  int launched = RocketsInFlight();
  EXPECT_GE(launched, 5);
  rockets_->RocketMissileAttackOnClick();  // lost, not queued
  EXPECT_EQ(rockets_->rocketCounter, 1);
  Seconds(4);  // the group has left at the top
  EXPECT_EQ(RocketsInFlight(), 0);
  EXPECT_FALSE(RocketManager::isRocketMissileLaunched);
  EXPECT_EQ(rockets_->rocketCounter, 1) << "the lost press did not launch later";
}

TEST_F(RocketManagerTest, TheLauncherIsReadyAsSoonAsAnyRocketOfTheGroupIsGone) {
  rockets_->IncrementInRocketMissile();
  rockets_->RocketMissileAttackOnClick();
  Frames(1);
  rt::GameObject* one = rt::Find("rocket");
  ASSERT_NE(one, nullptr);
  // Destroying one rocket directly stands for its leaving, while the others are still on their
  // way. The last check makes sure that the launcher did not simply wait for an empty sky.
  rt::Destroy(one);
  Frames(1);
  EXPECT_FALSE(RocketManager::isRocketMissileLaunched);
  EXPECT_GT(RocketsInFlight(), 0);
}

TEST_F(RocketManagerTest, LeavingTheSceneMidFlightReadiesTheLauncher) {
  rockets_->IncrementInRocketMissile();
  rockets_->RocketMissileAttackOnClick();
  Frames(1);
  // The rockets go here without reaching the top. The launched flag is a class-level field that
  // outlives the scene's objects, so if their removal did not clear it, the launcher would stay
  // blocked in the next scene.
  rt::World::Current().DestroySceneObjects();
  EXPECT_FALSE(RocketManager::isRocketMissileLaunched);
}

TEST_F(RocketManagerTest, TheStockSurvivesANewLaunchAndShowsInTheRocketText) {
  rockets_->IncrementInRocketMissile();
  rockets_->IncrementInRocketMissile();
  rockets_->IncrementInRocketMissile();
  rt::KeyValueStore::Current()->Save();
  rt::Text* text = Make<rt::Text>("rocketText");
  GameContoller* controller = Make<GameContoller>("game_controller");
  controller->rocketText = text;
  RocketManager* again = Make<RocketManager>("rocket_manager_2");
  // The controller must be linked before Finish completes the object, so that the new manager
  // finds the text when it starts. Nothing gives this second manager a count, so its 3 can only
  // come from the stored progress.
  again->gameContoller = controller;
  Finish();
  Frames(1);
  EXPECT_EQ(again->rocketCounter, 3);
  EXPECT_EQ(text->text, "3");
}

}  // namespace
}  // namespace skybolt::test
