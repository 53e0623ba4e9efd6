// The dispatcher: what each pickup tag does and for how long, the speed
// changes, and the drop roll.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "tests/game/weapons/WeaponsFixture.h"

namespace skybolt::test {
namespace {

// Touch calls the dispatcher directly instead of flying the jet into the pickup, so a test fixes
// the moment of contact. Pickups appear 4.5 to the left of the jet's start and 12 above it.
class PowerUpManagerTest : public WeaponsFixture {
 protected:
  rt::GameObject* Pickup(const std::string& name) { return Spawn("@pickups/" + name, {-82, 15, 87}); }
  // The jet touches `pickup`: the dispatcher gets its tag.
  void Touch(rt::GameObject* pickup) { drops_->PowerUpTriggered(pickup->tag(), pickup); }
  // The index counts from 0 while the names count from 1, so 0 means wingman_1. The lookup has to
  // find inactive objects too, because the fixture creates both wingmen switched off.
  static bool WingmanActive(int i) {
    return rt::World::Current().FindAny("wingman_" + std::to_string(i + 1))->activeSelf();
  }
};

TEST_F(PowerUpManagerTest, GunTagsSwitchTheGunAndTheCollectedPickupGoes) {
  struct Case {
    const char* pickup;
    int counter;
  };
  // bullet_3x comes after the wider guns on purpose: its expected value 0 is also the starting
  // value, so only a change from 3 back to 0 proves that the tag did something.
  for (const Case& c : {Case{"bullet_5x", 1}, Case{"bullet_7x", 2}, Case{"bullet_10x", 3},
                        Case{"bullet_3x", 0}, Case{"laser", 5}}) {
    SCOPED_TRACE(c.pickup);
    // The Ref turns false once its object is destroyed, so it can still be tested after the frame
    // in which the pickup goes.
    rt::Ref<rt::GameObject> pickup = Pickup(c.pickup);
    Touch(pickup.Get());
    Frames(1);
    EXPECT_EQ(BulletManager::counter, c.counter);
    EXPECT_FALSE(pickup);
  }
}

TEST_F(PowerUpManagerTest, MagnetLastsTwentyToTwentyFourSeconds) {
  Touch(Pickup("magnet"));
  EXPECT_TRUE(PlayerController::isMegnaticEnable);
  // 19.9 s lies just before the shortest duration of 20 s, and the further 5 s reach 24.9 s, past
  // the longest of 24 s. The two checks hold whatever duration was drawn.
  Seconds(19.9);
  EXPECT_TRUE(PlayerController::isMegnaticEnable);
  Seconds(5);
  EXPECT_FALSE(PlayerController::isMegnaticEnable);
}

TEST_F(PowerUpManagerTest, WingmenComeOneOrBothAndLeaveAfterFifteenToNineteenSeconds) {
  Touch(Pickup("single_jet"));
  Frames(1);
  // The sum of two bools is 1 when exactly one wingman flies, whichever side was chosen.
  EXPECT_EQ(WingmanActive(0) + WingmanActive(1), 1);
  Touch(Pickup("double_jet"));
  Frames(1);
  EXPECT_TRUE(WingmanActive(0) && WingmanActive(1));
  // Counted from the second pickup, 19.5 s is longer than the longest life of 19 s, so the wingman
  // that came last must be gone as well.
  Seconds(19.5);
  EXPECT_FALSE(WingmanActive(0) || WingmanActive(1));
}

TEST_F(PowerUpManagerTest, ARocketPickupAddsOneRocketStoredAtOnce) {
  int before = rockets_->rocketCounter;
  Touch(Pickup("rocket"));
  // No frame runs between the touch and these checks, so both the counter and the stored value
  // must change inside the call itself.
  EXPECT_EQ(rockets_->rocketCounter, before + 1);
  EXPECT_EQ(prefs_->GetRocketMissileInPlayerPrefs(), before + 1);
}

TEST_F(PowerUpManagerTest, SpeedChangesLastFiveOrSixSecondsOfGameTime) {
  struct Case {
    const char* pickup;
    float scale;
  };
  for (const Case& c : {Case{"speed_up", 1.2f}, Case{"speed_down", 0.7f}}) {
    SCOPED_TRACE(c.pickup);
    // Taken before the touch and measured in game time, which runs faster or slower with the
    // changed scale. The loop below stops at 10 s of game time, so a speed that never returns
    // fails the bounds instead of hanging the test.
    double start = rt::Time::time;
    Touch(Pickup(c.pickup));
    EXPECT_FLOAT_EQ(rt::Time::timeScale, c.scale);
    while (rt::Time::timeScale != 1 && rt::Time::time - start < 10) Frames(1);
    double lasted = rt::Time::time - start;
    // The bounds allow 0.05 s on either side of 5 and 6 s, because the end is only noticed on
    // whole frames.
    EXPECT_GE(lasted, 4.95);
    EXPECT_LT(lasted, 6.05);
  }
}

TEST_F(PowerUpManagerTest, SpeedDownTwoSecondsAfterSpeedUpWinsAndRestartsTheDelay) {
  Touch(Pickup("speed_up"));
  double start = rt::Time::time;
  while (rt::Time::time - start < 2) Frames(1);
  Touch(Pickup("speed_down"));
  double second = rt::Time::time;
  EXPECT_FLOAT_EQ(rt::Time::timeScale, 0.7f);
  while (rt::Time::timeScale != 1 && rt::Time::time - second < 10) Frames(1);
  // If the delay of the first pickup still counted, the speed would return 5 - 2 = 3 or 6 - 2 = 4
  // s after the second one, below this bound.
  EXPECT_GE(rt::Time::time - second, 4.95);
  EXPECT_LT(rt::Time::time - second, 6.05);
}

TEST_F(PowerUpManagerTest, AnUnknownOrMissingTagLeavesThePickupWhereItIs) {
  rt::Ref<rt::GameObject> odd = Pickup("shield");  // the shield acts through its own contact
  Touch(odd.Get());
  drops_->PowerUpTriggered("", odd.Get());
  drops_->PowerUpTriggered("Bullet_5x_powerup", odd.Get());  // tags compare exactly
  Frames(1);
  EXPECT_TRUE(odd);
  // bullet_5x would have set 1, so 0 shows that the tag with the capital letter did not reach the
  // gun.
  EXPECT_EQ(BulletManager::counter, 0);
}

// Every entry among the first 21 drops with probability 1/42; later ones never.
TEST_F(PowerUpManagerTest, TheDropRollGivesEachOfTheFirstTwentyOneEntriesOneChanceInFortyTwo) {
  // An empty list, a partly filled one, exactly 21 entries and more than 21. The expected total
  // rates are 0, 10/42 = 0.238, and 0.5 for both of the last two.
  for (int entries : {0, 10, 21, 25}) {
    SCOPED_TRACE(testing::Message() << entries << " entries");
    drops_->powerUpList.clear();
    for (int i = 0; i < entries; ++i) drops_->powerUpList.push_back(T("@test/drop_" + std::to_string(i)));
    // The same seed for each list size makes the counts repeatable from run to run.
    rt::Random::InitState(42);
    const int rolls = 100000;
    std::vector<int> dropped(kDropTemplates, 0);
    rt::Transform* at = &jet_->gameObject().transform();
    // Rolling in 100 batches of 1000 and clearing up after each keeps the number of live drops
    // small.
    for (int batch = 0; batch < rolls / 1000; ++batch) {
      for (int r = 0; r < 1000; ++r) drops_->PowerUpRandomMethod(at);
      for (int i = 0; i < entries; ++i) {
        std::string name = "drop_" + std::to_string(i);
        dropped[static_cast<size_t>(i)] += Count(name);
        while (rt::GameObject* made = rt::Find(name)) {
          made->SetActive(false);  // out of the count at once; gone at the end of the frame
          rt::Destroy(made);
        }
      }
      Frames(1);
    }
    int total = 0;
    for (int i = 0; i < entries; ++i) {
      total += dropped[static_cast<size_t>(i)];
      // 100000 / 42 is about 2381 drops for each entry, and the tolerance of a tenth allows about
      // 238 either way.
      if (i < 21)
        EXPECT_NEAR(dropped[static_cast<size_t>(i)], rolls / 42.0, 0.1 * rolls / 42.0) << "entry " << i;
      else
        EXPECT_EQ(dropped[static_cast<size_t>(i)], 0) << "entry " << i;
    }
    double rate = static_cast<double>(total) / rolls;
    EXPECT_NEAR(rate, std::min(entries, 21) / 42.0, 0.01) << "a drop on " << rate * 100 << " % of the kills";
  }
}

}  // namespace
}  // namespace skybolt::test
