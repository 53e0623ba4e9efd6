// The endless spawner: which template comes at which time since its start, the
// places it puts them, and its three timed calls.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "game/enemies/EnemyManager.h"
#include "tests/game/enemies/EnemiesFixture.h"

namespace skybolt::test {
namespace {

// Checks the endless spawner in two ways. The table tests call one spawning step by name at a
// chosen elapsed time and look at the roots it made, without running frames. The timeline tests
// start the spawner and let its timed calls come as game time passes. SetUp leaves the manager
// idle, because no tutorial value is stored, so nothing spawns unless a test asks for it.
class EnemyManagerTest : public EnemiesFixture {
 protected:
  void SetUp() override {
    EnemiesFixture::SetUp();
    StartRun();
    manager = Spawn("@enemies/enemy_manager", {0, 0, 0})->GetComponent<EnemyManager>();
    Frames(1);  // no stored tutorial value: the spawner waits
  }
  // Runs one step of the spawner as if `e` seconds had passed since its start
  // and returns the names of the roots it created.
  std::vector<std::string> StepAt(const char* step, double e) {
    // Only the difference between the clock and startTime matters: for e = 14.99 the start is set
    // to 985.01. A clock of 1000 keeps the start positive for the largest e used, 500.
    rt::Time::time = 1000;
    EXPECT_EQ(rt::WriteField(*manager, "startTime", 1000 - e), "");
    // No frame runs between this mark and the scan, so the new roots can come only from the step
    // called here.
    uint64_t mark = LastCreation();
    Call(*manager, step);
    std::vector<std::string> names;
    for (rt::GameObject* go : RootsCreatedAfter(mark)) names.push_back(go->name());
    return names;
  }
  EnemyManager* manager = nullptr;
};

// Each phase includes its lower limit and excludes its upper one: 14.99 still gives p1_ and 15
// gives p2_. From 120 on, no formation comes.
TEST_F(EnemyManagerTest, FormationsByPhaseWithStrictLimits) {
  struct Case {
    double e;
    const char* prefix;  // "" for nothing
  } cases[] = {{0, "p1_"},      {14.99, "p1_"}, {15, "p2_"},     {29.99, "p2_"}, {30, "p3_"},
               {45, "p4_"},     {60, "p5_"},    {74.99, "p5_"},  {75, "p6_"},    {90, "p7_"},
               {104.99, "p7_"}, {105, "p8_"},   {119.99, "p8_"}, {120, ""},      {300, ""}};
  for (const Case& c : cases)
    for (int draw = 0; draw < 12; ++draw) {  // every draw of the phase's index range
      auto names = StepAt("InstantiateEnemySystem", c.e);
      if (!*c.prefix) {
        EXPECT_TRUE(names.empty()) << "e " << c.e;
        continue;
      }
      ASSERT_EQ(names.size(), 1u) << "e " << c.e;
      EXPECT_EQ(names[0].rfind(c.prefix, 0), 0u) << "e " << c.e << ": " << names[0];
    }
}

// Equal first and last stand for an empty band, which is how the row at 220 says that singles have
// stopped.
TEST_F(EnemyManagerTest, SinglesByBandAndPlace) {
  struct Case {
    double e;
    int first, last;  // index band of singleEnemyList, [first, last)
    float xMin;
  } cases[] = {{120, 0, 11, -79.76f},  {149.99, 0, 11, -79.76f},  {150, 11, 20, -78.95f},
               {180, 20, 26, -78.95f}, {219.99, 20, 26, -78.95f}, {220, 0, 0, 0}};
  for (const Case& c : cases)
    for (int draw = 0; draw < 20; ++draw) {
      // StepAt returns names only, so a mark of its own is needed to reach the object and read its
      // position.
      uint64_t mark = LastCreation();
      auto names = StepAt("InstantiateEnemyRandomly", c.e);
      if (c.first == c.last) {
        EXPECT_TRUE(names.empty()) << "e " << c.e;
        continue;
      }
      ASSERT_EQ(names.size(), 1u);
      // Skips the seven characters of "single_", so "single_07" gives 7. The check relies on the
      // template names carrying their index in singleEnemyList.
      int index = std::stoi(names[0].substr(7));  // "single_07"
      EXPECT_GE(index, c.first) << "e " << c.e;
      EXPECT_LT(index, c.last) << "e " << c.e;
      rt::Vec3 p = RootsCreatedAfter(mark)[0]->transform().position();
      EXPECT_GE(p.x, c.xMin);
      EXPECT_LE(p.x, -75.19f);
      EXPECT_EQ(p.y, 30);
      EXPECT_EQ(p.z, 87);
    }
}

TEST_F(EnemyManagerTest, BiggerEnemyPlaceAndNothingWhileTheJetIsDown) {
  // No frames run between draws, so earlier bigger enemies stay in the world and the newest is
  // taken from the back of the list.
  for (int draw = 0; draw < 10; ++draw) {
    auto names = StepAt("InstantiateBiggerEnemy", 500);
    ASSERT_EQ(names.size(), 1u);
    rt::Vec3 p = Named("bigger_enemy").back()->transform().position();
    EXPECT_GE(p.x, -78.95f);
    EXPECT_LE(p.x, -76.19f);
    EXPECT_EQ(p.y, 30.82f);
    EXPECT_EQ(p.z, 87);
  }
  // With the jet up, 5 s would bring a p1_ formation and 130 s a single, so the empty results
  // below come from the jet being down and not from the time.
  PlayerController::IsJetActive(false);
  for (const char* step : {"InstantiateEnemySystem", "InstantiateEnemyRandomly", "InstantiateBiggerEnemy"})
    for (double e : {5.0, 130.0}) EXPECT_TRUE(StepAt(step, e).empty()) << step << " at " << e;
}

TEST_F(EnemyManagerTest, TimelineRunsOnTheGameClockAndStopsWhenCancelled) {
  manager->InitEnemyManager();
  uint64_t mark = LastCreation();
  // Counts both prefixes because the run passes 15 s, where p1_ gives way to p2_. It counts
  // objects still in the world, not spawns, so a formation that had already gone would be missed.
  auto formationsSince = [&](uint64_t since) {
    int n = 0;
    for (rt::GameObject* go : RootsCreatedAfter(since))
      if (go->name().rfind("p1_", 0) == 0 || go->name().rfind("p2_", 0) == 0) ++n;
    return n;
  };
  Seconds(2.9);
  EXPECT_EQ(formationsSince(mark), 0) << "the first formation comes at 3 s";
  Seconds(0.2);
  EXPECT_EQ(formationsSince(mark), 1);
  Seconds(6);  // 9.1 s: formations at 3, 5, 7, 9
  EXPECT_EQ(formationsSince(mark), 4);

  // Paused, nothing comes and the phase clock holds.
  rt::Time::timeScale = 0;
  // Ten seconds of paused frames would hold five more formations if the timed calls ignored the
  // time scale.
  Seconds(10);
  EXPECT_EQ(formationsSince(mark), 4);
  rt::Time::timeScale = 1;

  // 9.1 s before the pause plus 11 s now. Formations come every 2 s from 3 s on, so the ninth is
  // at 19 s and the next would be at 21 s.
  Seconds(11);  // 20.1 s of game time
  EXPECT_EQ(Named("bigger_enemy").size(), 1u) << "the first bigger enemy comes at 20 s";
  EXPECT_EQ(formationsSince(mark), 9);

  manager->CancelEnemyTheInvoke();
  for (const char* call : {"InstantiateEnemySystem", "InstantiateEnemyRandomly", "InstantiateBiggerEnemy"})
    EXPECT_FALSE(manager->IsInvoking(call)) << call;
}

TEST_F(EnemyManagerTest, StartsByItselfOnlyOnceTheTutorialWasShownAndASecondStartRestarts) {
  EXPECT_FALSE(manager->IsInvoking()) << "no stored tutorial value";
  // Has to be stored before the second manager is spawned, since its Start decides whether to
  // begin. The manager from SetUp stays idle, so every later spawn belongs to this one.
  Store().SetInt("gameplaytutorial", 2);
  EnemyManager* second = Spawn("@enemies/enemy_manager", {0, 0, 0})->GetComponent<EnemyManager>();
  Frames(1);
  EXPECT_TRUE(second->IsInvoking("InstantiateEnemySystem"));
  Seconds(5);
  second->InitEnemyManager();  // the tutorial's end after the scene's own start
  uint64_t mark = LastCreation();
  // The first timeline would have brought its next formation at 7 s, 2 s after the restart. An
  // empty result here shows that the restart dropped the old calls and did not add a second set.
  Seconds(2.9);
  EXPECT_TRUE(RootsCreatedAfter(mark).empty()) << "the restarted timeline waits its 3 s again, once";
}

}  // namespace
}  // namespace skybolt::test
