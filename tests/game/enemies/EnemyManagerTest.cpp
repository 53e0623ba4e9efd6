// The endless spawner: which template comes at which time since its start, the
// places it puts them, and its three timed calls.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/core/Time.h"
#include "engine/data/SceneLoader.h"
#include "game/enemies/EnemyManager.h"
#include "tests/game/enemies/EnemiesFixture.h"

namespace skybolt::test {
namespace {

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
    rt::Time::time = 1000;
    EXPECT_EQ(rt::WriteField(*manager, "startTime", 1000 - e), "");
    uint64_t mark = LastCreation();
    Call(*manager, step);
    std::vector<std::string> names;
    for (rt::GameObject* go : RootsCreatedAfter(mark)) names.push_back(go->name());
    return names;
  }
  EnemyManager* manager = nullptr;
};

TEST_F(EnemyManagerTest, FormationsByPhaseWithStrictLimits) {
  struct Case {
    double e;
    const char* prefix;  // "" for nothing
  } cases[] = {{0, "p1_"},      {14.99, "p1_"}, {15, "p2_"},     {29.99, "p2_"}, {30, "p3_"},
               {45, "p4_"},     {60, "p5_"},    {74.99, "p5_"},  {75, "p6_"},    {90, "p7_"},
               {104.99, "p7_"}, {105, "p8_"},   {119.99, "p8_"}, {120, ""},      {300, ""}};
  for (const Case& c : cases)
    for (int draw = 0; draw < 12; ++draw) {  // enough draws to meet each of the phase's formations
      auto names = StepAt("InstantiateEnemySystem", c.e);
      if (!*c.prefix) {
        EXPECT_TRUE(names.empty()) << "e " << c.e;
        continue;
      }
      ASSERT_EQ(names.size(), 1u) << "e " << c.e;
      EXPECT_EQ(names[0].rfind(c.prefix, 0), 0u) << "e " << c.e << ": " << names[0];
    }
}

TEST_F(EnemyManagerTest, SinglesByBandAndPlace) {
  struct Case {
    double e;
    int band;  // group of singleEnemyList; -1 for nothing
    float xMin;
  } cases[] = {{120, 0, -79.76f}, {149.99, 0, -79.76f}, {150, 1, -78.95f},
               {180, 2, -78.95f}, {219.99, 2, -78.95f}, {220, -1, 0}};
  for (const Case& c : cases)
    for (int draw = 0; draw < 20; ++draw) {
      uint64_t mark = LastCreation();
      auto names = StepAt("InstantiateEnemyRandomly", c.e);
      if (c.band < 0) {
        EXPECT_TRUE(names.empty()) << "e " << c.e;
        continue;
      }
      ASSERT_EQ(names.size(), 1u);
      std::set<std::string> band;  // "@enemies/single_07" makes "single_07"
      for (const rt::Template& t : manager->singleEnemyList[static_cast<size_t>(c.band)])
        band.insert(t.Path().substr(t.Path().rfind('/') + 1));
      EXPECT_TRUE(band.contains(names[0])) << "e " << c.e << ": " << names[0];
      rt::Vec3 p = RootsCreatedAfter(mark)[0]->transform().position();
      EXPECT_GE(p.x, c.xMin);
      EXPECT_LE(p.x, -75.19f);
      EXPECT_EQ(p.y, 30);
      EXPECT_EQ(p.z, 87);
    }
}

// The groups come from the data; a list that does not cut into the spawner's
// three turns stops the load, naming the file, the place and the reason.
TEST_F(EnemyManagerTest, GroupsThatDoNotFitFailTheLoadNamingFileAndReason) {
  struct Case {
    const char* groups;
    const char* error;
  } cases[] = {
      {R"(["@formations/p6_rows", "@formations/p7_rows", "@formations/p8_rows"])",
       "/big3Big2_1Enemy/0: expected a group (an array of templates), not a single entry"},
      {R"([["@formations/p6_rows"], ["@formations/p7_rows"]])",
       "/big3Big2_1Enemy: expected 3 groups, found 2"},
      {R"([["@formations/p6_rows"], [], ["@formations/p8_rows"]])",
       "/big3Big2_1Enemy/1: group 2 of 3 is empty"},
      {R"([["@formations/p6_rows"], ["@formations/p7_rows"], ["@formations/p9_none"]])",
       "formations/p9_none.json: missing file"},
      {R"("@formations/p6_rows")", "/big3Big2_1Enemy: expected 3 groups, each an array of templates"},
  };
  std::filesystem::create_directories(dir_);
  const std::filesystem::path file = dir_ / "spawner_groups.json";
  for (const Case& c : cases) {
    std::ofstream(file) << R"({"scene": "groups", "buildIndex": 0, "objects": [{"name": "enemy_manager",
      "components": [{"type": "EnemyManager", "big3Big2_1Enemy": )"
                        << c.groups << "}]}]}";
    std::string error;
    EXPECT_FALSE(rt::LoadSceneFile({"groups", 0, file.string()}, error)) << c.groups;
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST_F(EnemyManagerTest, BiggerEnemyPlaceAndNothingWhileTheJetIsDown) {
  for (int draw = 0; draw < 10; ++draw) {
    auto names = StepAt("InstantiateBiggerEnemy", 500);
    ASSERT_EQ(names.size(), 1u);
    rt::Vec3 p = Named("bigger_enemy").back()->transform().position();
    EXPECT_GE(p.x, -78.95f);
    EXPECT_LE(p.x, -76.19f);
    EXPECT_EQ(p.y, 30.82f);
    EXPECT_EQ(p.z, 87);
  }
  PlayerController::IsJetActive(false);
  for (const char* step : {"InstantiateEnemySystem", "InstantiateEnemyRandomly", "InstantiateBiggerEnemy"})
    for (double e : {5.0, 130.0}) EXPECT_TRUE(StepAt(step, e).empty()) << step << " at " << e;
}

TEST_F(EnemyManagerTest, TimelineRunsOnTheGameClockAndStopsWhenCancelled) {
  manager->InitEnemyManager();
  uint64_t mark = LastCreation();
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
  Seconds(10);
  EXPECT_EQ(formationsSince(mark), 4);
  rt::Time::timeScale = 1;

  Seconds(11);  // 20.1 s of game time
  EXPECT_EQ(Named("bigger_enemy").size(), 1u) << "the first bigger enemy comes at 20 s";
  EXPECT_EQ(formationsSince(mark), 9);

  manager->CancelEnemyTheInvoke();
  for (const char* call : {"InstantiateEnemySystem", "InstantiateEnemyRandomly", "InstantiateBiggerEnemy"})
    EXPECT_FALSE(manager->IsInvoking(call)) << call;
}

TEST_F(EnemyManagerTest, StartsByItselfOnlyOnceTheTutorialWasShownAndASecondStartRestarts) {
  EXPECT_FALSE(manager->IsInvoking()) << "no stored tutorial value";
  Store().SetInt("gameplaytutorial", 2);
  EnemyManager* second = Spawn("@enemies/enemy_manager", {0, 0, 0})->GetComponent<EnemyManager>();
  Frames(1);
  EXPECT_TRUE(second->IsInvoking("InstantiateEnemySystem"));
  Seconds(5);
  second->InitEnemyManager();  // the tutorial's end after the scene's own start
  uint64_t mark = LastCreation();
  Seconds(2.9);
  EXPECT_TRUE(RootsCreatedAfter(mark).empty()) << "the restarted timeline waits its 3 s again, once";
}

}  // namespace
}  // namespace skybolt::test
