// The bigger enemy's two movements, its shot clock and the lower boundary.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Time.h"
#include "game/enemies/BigEnemyMovement.h"
#include "tests/game/enemies/EnemiesFixture.h"

namespace skybolt::test {
namespace {

// Checks how the bigger enemy moves, when it fires and what the lower boundary does to it.
// SpawnBig lets one frame pass and then overwrites the movement drawn in it, so each test runs a
// known mode: odd numbers sway, even ones go up and down. The tests then step frames and follow
// the position or count the bursts alive.
class BigEnemyTest : public EnemiesFixture {
 protected:
  BigEnemyMovement* SpawnBig(rt::Vec3 at, int movement) {
    rt::GameObject* big = Spawn("@enemies/bigger_enemy", at);
    Frames(1);  // Start draws the look and the movement; the test then picks its own
    auto* movementComponent = big->GetComponent<BigEnemyMovement>();
    // WriteField returns an empty string on success, so a renamed field or a wrong type is
    // reported here.
    EXPECT_EQ(rt::WriteField(*movementComponent, "selectMovement", movement), "");
    return movementComponent;
  }
  static int Shots() { return Alive("enemy_fire_big_burst"); }
};

TEST_F(BigEnemyTest, SwayModeStaysBetweenTheTwoXsWhereverItWasCreated) {
  StartRun();
  for (int movement : {1, 3, 5})
    for (float x : {-83.0f, -77.0f, -70.0f}) {
      BigEnemyMovement* big = SpawnBig({x, 30.82f, 87}, movement);
      float lastY = 30.82f;
      for (int frame = 0; frame < 150; ++frame) {
        Frames(1);
        rt::Vec3 p = big->transform().position();
        // Two of the starting places, -83 and -70, lie outside the range, so the very first step
        // must already bring x inside it.
        EXPECT_GE(p.x, -77.53f - 1e-4f);
        EXPECT_LE(p.x, -76.53f + 1e-4f);
        EXPECT_LT(p.y, lastY);
        EXPECT_EQ(p.z, 87);
        lastY = p.y;
      }
      // 150 frames are 2.5 s, and the frame spent in SpawnBig adds 1 / 60, which gives about
      // 28.30.
      EXPECT_NEAR(lastY, 30.82f - 150 / 60.0f - 1 / 60.0f, 0.05f) << "one unit a second";
      rt::Destroy(big->gameObject());
    }
}

TEST_F(BigEnemyTest, UpAndDownModeDescendsFromItsSpawnHeightAndBouncesOnlyInTheFirst8Seconds) {
  StartRun();
  BigEnemyMovement* high = SpawnBig({-77.5f, 30.82f, 87}, 2);
  // Starts midway between the bounce limits, while the other is still near 22.8 after 8 s and so
  // never gets low enough to bounce.
  BigEnemyMovement* low = SpawnBig({-76.5f, 4, 87}, 4);
  float highLast = high->transform().position().y;
  float lowMin = 100, lowMax = -100;
  for (int frame = 0; frame < 60 * 12; ++frame) {
    Frames(1);
    float y = high->transform().position().y;
    EXPECT_LE(y, highLast) << "frame " << frame;
    highLast = y;
    // Sampling ends a second before the 8 s change, so the final descent cannot lower the minimum.
    if (frame < 60 * 7) {
      lowMin = std::min(lowMin, low->transform().position().y);
      lowMax = std::max(lowMax, low->transform().position().y);
    }
  }
  EXPECT_NEAR(highLast, 30.82f - 12, 0.3f);
  EXPECT_GT(lowMin, 2.8f) << "it bounces between 3 and 5 while young";
  EXPECT_LT(lowMax, 5.2f);
  // Even from the top limit of 5, four seconds at one unit a second bring it down to about 1.
  EXPECT_LT(low->transform().position().y, 2) << "from 8 s on it only descends";
}

TEST_F(BigEnemyTest, FirstShotAfter3Point5SecondsThenEvery3Point5UntilTheLowerBoundary) {
  StartRun();
  BigEnemyMovement* big = SpawnBig({-77.5f, 12, 87}, 1);
  Seconds(3.4);
  EXPECT_EQ(Shots(), 0);
  Seconds(0.2);
  EXPECT_EQ(Shots(), 1);
  Seconds(3.5);
  // Only living bursts are counted, so the first one must also have lasted these 3.5 s.
  EXPECT_EQ(Shots(), 2);
  rt::Vec3 at = Named("enemy_fire_big_burst")[0]->transform().position();
  EXPECT_EQ(at.z, 87);

  rt::GameObject* lower = rt::World::Current().CreateObject("lower_boundary_collider");
  lower->SetTag("lower_boundary_collider");
  auto* boundary = lower->AddComponent<rt::BoxCollider>();
  // The trigger hooks are called by hand, so the test does not depend on the two colliders
  // meeting.
  big->OnTriggerEnter(*boundary);
  // Earlier bursts may still be alive, so only objects created after this mark count. The 8 s
  // would hold two more shots.
  uint64_t mark = LastCreation();
  Seconds(8);
  for (rt::GameObject* go : RootsCreatedAfter(mark))
    EXPECT_NE(go->name(), "enemy_fire_big_burst") << "silent once at the lower boundary";
  rt::Ref<rt::GameObject> bigObject = &big->gameObject();
  big->OnTriggerExit(*boundary);
  Frames(1);
  EXPECT_FALSE(bigObject) << "removed past the boundary";
}

}  // namespace
}  // namespace skybolt::test
