// The weapon classes are known to the data by name, and their class-level
// fields start as at program load in every new app.
#include <gtest/gtest.h>

#include "engine/data/TypeRegistry.h"
#include "game/weapons/BulletManager.h"
#include "game/weapons/RocketManager.h"
#include "game/weapons/SmallPlayer.h"
#include "tests/game/core/GameCoreFixture.h"

namespace skybolt::test {
namespace {

class WeaponTypesTest : public GameCoreFixture {};

TEST_F(WeaponTypesTest, EveryWeaponClassIsRegisteredAndMakable) {
  StartApp();
  for (const char* name : {"BulletManager", "LaserScript", "Laser2", "Laser_Tutorial", "RocketManager",
                           "SmallPlayer", "PowerUpManager", "CoinTranslate"}) {
    const rt::TypeInfo* info = rt::TypeRegistry::Find(name);
    ASSERT_NE(info, nullptr) << name;
    EXPECT_TRUE(info->create) << name;
  }
}

TEST_F(WeaponTypesTest, ClassLevelFieldsStartAsAtProgramLoad) {
  StartApp();
  BulletManager::counter = 5;
  RocketManager::isRocketMissileLaunched = true;
  SmallPlayer::isLaserOn = false;
  StartApp();
  EXPECT_EQ(BulletManager::counter, 0);
  EXPECT_FALSE(RocketManager::isRocketMissileLaunched);
  EXPECT_TRUE(SmallPlayer::isLaserOn);
}

}  // namespace
}  // namespace skybolt::test
