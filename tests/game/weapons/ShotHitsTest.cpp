// What player bullets, the laser and rockets do to the enemies they touch.
#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "game/weapons/BulletTranslate.h"
#include "game/weapons/TranslateObject.h"
#include "tests/game/weapons/WeaponsFixture.h"

namespace skybolt::test {
namespace {

// Tests here place each bullet themselves, so every spark, explosion and coin can be traced to a
// known hit.
class ShotHitsTest : public WeaponsFixture {
 protected:
  void SetUp() override {
    WeaponsFixture::SetUp();
    gun_->CancelTheBulletInvoke();  // only the shots a test places fly
    // Movers share this one speed and stand still at zero. Setting it here keeps the placed
    // bullets flying without relying on the gun.
    TranslateObject::translationSpeed = BulletTranslate::kBulletSpeed;
  }
  static constexpr rt::Vec3 kEnemyAt{-80, 12, 87};
  // One bullet just below `at`, reaching it on the next physics steps.
  rt::GameObject* BulletBelow(rt::Vec3 at, int damage = 1) {
    // The standard enemy is 1.2 high, so its lower edge is 0.6 below its centre and the bullet's
    // centre starts 0.3 below that edge.
    rt::GameObject* bullet = Spawn("@fire/bullet", at + rt::Vec3{0, -0.9f, 0});
    // WriteField sets the field by its data name and returns an error text, which is empty on
    // success.
    EXPECT_EQ(rt::WriteField(*bullet->GetComponent<BulletTranslate>(), "detectionValue", damage), "");
    return bullet;
  }
};

struct HitCase {
  int hitsToKill;
  int damage;
  int bulletsToKill;
};

TEST_F(ShotHitsTest, EachHitSparksUntilTheKillingOneWhichExplodesAndDropsOneCoin) {
  // The number of bullets is hits divided by damage, rounded up: 3 hits at damage 2 take 2
  // bullets, and damage 10 against 5 hits still makes a single kill.
  const HitCase cases[] = {{1, 1, 1}, {3, 1, 3}, {3, 2, 2}, {5, 10, 1}};
  for (const HitCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hitsToKill << " hits to kill, damage " << c.damage);
    // Coins from the previous case are cleared away, since one that left during this case would
    // lower the count and spoil the difference.
    RemoveAll("coin");
    rt::Ref<rt::GameObject> enemy = Enemy("small_enemy", kEnemyAt, c.hitsToKill);
    int sparksBefore = Count("test_spark"), explosionsBefore = Count("test_explosion");
    int coinsBefore = CountTag("coin");
    for (int shot = 1; shot <= c.bulletsToKill; ++shot) {
      BulletBelow(kEnemyAt, c.damage);
      Seconds(0.3);
      bool last = shot == c.bulletsToKill;
      EXPECT_EQ(static_cast<bool>(enemy), !last) << "after bullet " << shot;
      // The killing bullet adds no spark. For an enemy of 3 hits at damage 1 the difference runs
      // 1, 2, 2.
      EXPECT_EQ(Count("test_spark") - sparksBefore, last ? shot - 1 : shot);
    }
    EXPECT_EQ(Count("test_explosion") - explosionsBefore, 1);
    EXPECT_EQ(CountTag("coin") - coinsBefore, 1);
    EXPECT_EQ(Count("player_bullet"), 0) << "a bullet is spent on its first enemy";
  }
}

TEST_F(ShotHitsTest, ExplosionAndSparkSizeFollowTheEnemyTag) {
  struct SizeCase {
    const char* tag;
    float explosion, spark;
  };
  for (const SizeCase& c : {SizeCase{"small_enemy", 0.5f, 0.1f}, SizeCase{"big_enemy", 1.5f, 0.12f},
                            SizeCase{"big_enemy_one", 1.5f, 0.12f}, SizeCase{"biggest_enemy", 2, 0.15f}}) {
    SCOPED_TRACE(c.tag);
    // Two hits give one of each effect: the first bullet leaves a spark and the second an
    // explosion.
    Enemy(c.tag, kEnemyAt, 2);
    BulletBelow(kEnemyAt);
    Seconds(0.2);
    rt::GameObject* spark = rt::Find("test_spark");
    ASSERT_NE(spark, nullptr);
    EXPECT_FLOAT_EQ(spark->transform().localScale().x, c.spark);
    BulletBelow(kEnemyAt);
    Seconds(0.2);
    rt::GameObject* explosion = rt::Find("test_explosion");
    ASSERT_NE(explosion, nullptr);
    EXPECT_FLOAT_EQ(explosion->transform().localScale().x, c.explosion);
    // Both effects are removed before the next tag, otherwise Find could return the one with the
    // old size.
    rt::Destroy(spark);
    rt::Destroy(explosion);
    Frames(1);
  }
}

TEST_F(ShotHitsTest, TwoBulletsInOneStepOnOneEnemyMakeOneKillAndOneSpark) {
  rt::Ref<rt::GameObject> enemy = Enemy("big_enemy", kEnemyAt, 1);
  BulletBelow(kEnemyAt);
  BulletBelow(kEnemyAt);
  Seconds(0.3);
  EXPECT_FALSE(enemy);
  EXPECT_EQ(Count("test_explosion"), 1);
  // Both bullets start at the same point and touch in the same step. One makes the kill, and the
  // other still sparks on the dead enemy but brings no second explosion or coin.
  EXPECT_EQ(Count("test_spark"), 1);
  EXPECT_EQ(CountTag("coin"), 1);
}

TEST_F(ShotHitsTest, TheDropLandsWhereTheKillingBulletIs) {
  rt::Vec3 wide{-80, 12, 87};
  Enemy("biggest_enemy", wide, 1, {3, 3});
  // The enemy reaches 1.5 to each side, so a bullet 1.2 to the right still hits it. It starts at y
  // 12 - 0.5 - 0.9 = 10.6, just inside the lower edge at 10.5.
  BulletBelow(wide + rt::Vec3{1.2f, -0.5f, 0});
  PhysicsSteps(20);
  rt::GameObject* coin = rt::FindWithTag("coin");
  ASSERT_NE(coin, nullptr);
  // A coin dropped at the enemy's centre would be at x -80, while the bullet's column is at -78.8.
  // Height is not compared.
  EXPECT_NEAR(coin->transform().position().x, wide.x + 1.2f, 0.01f);
  EXPECT_EQ(coin->transform().position().z, 87);
}

TEST_F(ShotHitsTest, ABulletRollsForAPowerUpOnlyOnItsFirstKill) {
  // The list is filled over the whole roll range, so a missing pickup comes from the roll and not
  // from a list that is too short.
  for (int i = 0; i < PowerUpManager::kPowerUpRollRange; ++i)
    drops_->powerUpList.push_back(T("@test/drop_" + std::to_string(i)));
  // Each bullet meets two enemies in the same step: two kills, two coins, one roll.
  const int trials = 40;
  for (int i = 0; i < trials; ++i) {
    // Twenty pairs stand in each of two rows, at y 8 and 11. They are 0.4 apart and 0.3 wide,
    // which leaves a gap of 0.1 between neighbours. The second row's bullets start at 10.1,
    // already above the first row.
    const int row = i / 20;
    rt::Vec3 at{-82 + 0.4f * static_cast<float>(i % 20), 8 + 3 * static_cast<float>(row), 87};
    Enemy("small_enemy", at, 1, {0.3f, 0.3f});
    Enemy("small_enemy", at, 1, {0.3f, 0.3f});
    BulletBelow(at);
  }
  Seconds(0.5);
  int pickups = 0;
  for (int i = 0; i < PowerUpManager::kPowerUpRollRange; ++i) pickups += Count("drop_" + std::to_string(i));
  EXPECT_EQ(CountTag("coin"), 2 * trials);
  EXPECT_LE(pickups, 30);  // one roll per bullet at 1 in 2: 20 expected; two rolls would give 40
  EXPECT_GE(pickups, 10);
}

TEST_F(ShotHitsTest, InTheLevelModeABulletFliesThroughEnemiesAndLeavesOnlyAtTheTop) {
  gm_->gameMode = GAME_MODE::LEVEL_MODE;
  rt::Ref<rt::GameObject> enemy = Enemy("small_enemy", kEnemyAt, 1);
  rt::Ref<rt::GameObject> bullet = BulletBelow(kEnemyAt);
  Seconds(0.5);
  EXPECT_TRUE(enemy);
  EXPECT_TRUE(bullet);
  EXPECT_EQ(Count("test_spark") + Count("test_explosion"), 0);
  // The first half second takes the bullet through the enemy, and the next two are enough for it
  // to reach the top boundary.
  Seconds(2);
  EXPECT_FALSE(bullet);
}

TEST_F(ShotHitsTest, TheLaserBurnsOnContactAndOnEveryPhysicsStepWhileTheEnemyStays) {
  // Both enemies stand in the jet's column, one behind the other, so the beam has to burn the
  // farther one through the nearer one.
  rt::Ref<rt::GameObject> tough = Enemy("big_enemy", kJetStart + rt::Vec3{0, 6, 0}, 5);
  rt::Ref<rt::GameObject> weak = Enemy("small_enemy", kJetStart + rt::Vec3{0, 9, 0}, 2);
  gun_->LaserBullet();
  PhysicsSteps(1);  // contact begins: 1 each
  EXPECT_EQ(Count("test_spark"), 2);
  PhysicsSteps(1);  // the weak one dies on its second step
  EXPECT_FALSE(weak);
  PhysicsSteps(2);
  EXPECT_TRUE(tough);
  // The tough enemy sparks on steps 1 to 4 and the weak one on step 1 only, which makes 5. Step 5
  // is the tough one's last and gives an explosion instead.
  EXPECT_EQ(Count("test_spark"), 5);  // one spark per non-killing step
  PhysicsSteps(1);
  EXPECT_FALSE(tough);
  EXPECT_EQ(Count("test_explosion"), 2);
  EXPECT_EQ(CountTag("coin"), 2);
}

TEST_F(ShotHitsTest, TheLaserLineEndsOnTheFirstEnemyItBurns) {
  // With 1000 hits to go the enemy outlives the test, so the line has something to end on.
  Enemy("small_enemy", kJetStart + rt::Vec3{0, 8, 0}, 1000);
  gun_->LaserBullet();
  Frames(2);
  rt::GameObject* core = rt::Find("laser_core");
  ASSERT_NE(core, nullptr);
  auto* line = core->GetComponent<rt::LineRenderer>();
  ASSERT_NE(line, nullptr);
  // The line must stop at the enemy's lower edge, not its centre: 3 + 8 - 0.6 = 10.4.
  EXPECT_NEAR(line->GetPosition(1).y, kJetStart.y + 8 - 0.6f, 0.05f);
  EXPECT_NEAR(line->GetPosition(1).x, kJetStart.x, 0.1f);
}

TEST_F(ShotHitsTest, RocketsKillOutrightWithoutDropsAndFlyOn) {
  // The enemy is 12 wide and centred on the jet's column, from x -83.5 to -71.5, so that rockets
  // meet it whichever group is launched. Its 100 hits show that a rocket does not count damage
  // down.
  rt::Ref<rt::GameObject> enemy = Enemy("biggest_enemy", {-77.5f, 8, 87}, 100, {12, 1});
  rockets_->IncrementInRocketMissile();
  rockets_->RocketMissileAttackOnClick();
  Seconds(1.5);
  EXPECT_FALSE(enemy);
  EXPECT_EQ(Count("test_explosion"), 1);
  EXPECT_EQ(CountTag("coin"), 0);
  EXPECT_GT(Count("rocket"), 0);
}

}  // namespace
}  // namespace skybolt::test
