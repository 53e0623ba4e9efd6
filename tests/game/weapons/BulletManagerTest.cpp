// The gun: which volley each mode fires and how often, and the laser's timing.
#include <gtest/gtest.h>

#include <functional>

#include "tests/game/weapons/WeaponsFixture.h"

namespace skybolt::test {
namespace {

class BulletManagerTest : public WeaponsFixture {};

struct GunCase {
  const char* name;
  void (BulletManager::*pickup)();  // nullptr: the gun as the run starts it
  int counter;
  const char* volley;
  int volleysInOneSecond;
};

TEST_F(BulletManagerTest, EachModeFiresItsOwnVolleyAtItsOwnRate) {
  const GunCase cases[] = {
      {"normal", nullptr, 0, "volley_normal", 5},
      {"3X", &BulletManager::ActiveBullet3X, 0, "volley_normal", 10},
      {"5X", &BulletManager::ActiveBullet5X, 1, "volley_5x", 5},
      {"7X", &BulletManager::ActiveBullet7X, 2, "volley_7x", 5},
      {"10X", &BulletManager::ActiveBullet10X, 3, "volley_10x", 5},
  };
  for (const GunCase& c : cases) {
    SCOPED_TRACE(c.name);
    gun_->CancelTheBulletInvoke();
    Seconds(3);  // every earlier volley has left at the top
    ASSERT_EQ(CountTag("player_fire"), 0);
    if (c.pickup) {
      // Not (gun_->*c.pickup)(): GCC 12's vptr check computes the fixture base
      // holding gun_ only on the virtual-call path, so a plain member reads garbage.
      std::invoke(c.pickup, gun_);
    } else {
      gun_->SetIsBulletActive(true);
      gun_->InitBulletManager();
    }
    Seconds(1.05);
    EXPECT_EQ(BulletManager::counter, c.counter);
    EXPECT_EQ(Count(c.volley), c.volleysInOneSecond);
  }
}

TEST_F(BulletManagerTest, VolleysLeaveAtTheTopAndTakeTheirParentWithThem) {
  gun_->ActiveBullet10X();
  Seconds(0.15);
  gun_->CancelTheBulletInvoke();
  ASSERT_EQ(Count("volley_10x"), 1);
  EXPECT_EQ(Count("player_bullet"), 10);
  Seconds(4);
  EXPECT_EQ(Count("player_bullet"), 0);
  EXPECT_EQ(Count("volley_10x"), 0);
}

TEST_F(BulletManagerTest, NoVolleyWhileTheJetIsDownOrTheGunIsOff) {
  PlayerController::IsJetActive(false);
  Seconds(1);
  EXPECT_EQ(Count("volley_normal"), 0);
  PlayerController::IsJetActive(true);
  gun_->SetIsBulletActive(false);
  Seconds(1);
  EXPECT_EQ(Count("volley_normal"), 0);
  gun_->SetIsBulletActive(true);  // the continue: volleys resume at the next tick
  Seconds(0.25);
  EXPECT_GE(Count("volley_normal"), 1);
}

TEST_F(BulletManagerTest, GunPickupsAreLostWhileTheLaserBurnsWhichEndsInTheFiveWayFan) {
  gun_->LaserBullet();
  Frames(1);
  ASSERT_TRUE(gun_->laser);
  EXPECT_EQ(BulletManager::counter, 5);
  // The beam hangs on the jet and moves with it.
  EXPECT_EQ(gun_->laser->transform().parent(), &jet_->gameObject().transform());
  gun_->ActiveBullet7X();
  gun_->ActiveBullet3X();
  Seconds(2);
  EXPECT_EQ(BulletManager::counter, 5);
  EXPECT_EQ(Count("volley_7x") + Count("volley_normal"), 0);
  Seconds(6.1);
  EXPECT_FALSE(gun_->laser);
  EXPECT_EQ(BulletManager::counter, 1);
  Seconds(0.5);
  EXPECT_GE(Count("volley_5x"), 2);
}

TEST_F(BulletManagerTest, ASecondLaserReplacesTheBeamAndTheFirstStillEndsItEightSecondsAfterTheFirstPickup) {
  gun_->LaserBullet();
  Seconds(3);
  rt::GameObject* first = gun_->laser.Get();
  gun_->LaserBullet();
  Frames(1);
  ASSERT_TRUE(gun_->laser);
  EXPECT_NE(gun_->laser.Get(), first);
  EXPECT_EQ(Count("laser"), 1);
  Seconds(4.9);  // 7.9 s after the first pickup
  EXPECT_TRUE(gun_->laser);
  Seconds(0.2);
  EXPECT_FALSE(gun_->laser);
  EXPECT_EQ(BulletManager::counter, 1);
  gun_->ActiveBullet7X();  // between the two ends: replaced by the fan again 3 s later
  Seconds(1);
  EXPECT_EQ(BulletManager::counter, 2);
  Seconds(2.2);
  EXPECT_EQ(BulletManager::counter, 1);
}

TEST_F(BulletManagerTest, TheEndOfTheRunRemovesTheBeamAndKeepsTheLaserMode) {
  gun_->LaserBullet();
  Frames(1);
  gun_->CancelTheBulletInvoke();
  Frames(1);
  EXPECT_FALSE(gun_->laser);
  EXPECT_EQ(BulletManager::counter, 5);
  EXPECT_FALSE(gun_->IsBulletActive());
}

}  // namespace
}  // namespace skybolt::test
