// The endless spawner: which template comes at which time since its start, the
// places it puts them, and its three timed calls.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Time.h"
#include "engine/data/SceneLoader.h"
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

// The lists stay flat; the data cuts them into groups by size. Sizes that do
// not cut the list, and lists shorter than the spawner's default groups, stop
// the load naming the file, the place and the reason.
TEST_F(EnemyManagerTest, GroupsThatDoNotFitFailTheLoadNamingFileAndReason) {
  auto list = [](int n, const char* path = "@formations/p6_rows") {
    std::string out = "[";
    for (int i = 0; i < n; ++i) out += std::string(i ? ", \"" : "\"") + path + "\"";
    return out + "]";
  };
  const std::string phases = R"("big3Big2_1Enemy": )" + list(18) + ", ";
  struct Case {
    std::string fields;
    const char* error;
  } cases[] = {
      {phases + R"("big3Big2_1EnemyGroups": [6, 7, 6])",
       "/big3Big2_1EnemyGroups: the group sizes add up to 19, but big3Big2_1Enemy holds 18 templates"},
      {R"("big3Big2_1EnemyGroups": [6, 7, 5])",
       "/big3Big2_1EnemyGroups: the group sizes add up to 18, but big3Big2_1Enemy holds 0 templates"},
      {R"("singleEnemyList": )" + list(27, "@enemies/single_00") + R"(, "singleEnemyListGroups": [11, 9, 6])",
       "/singleEnemyListGroups: the group sizes add up to 26, but singleEnemyList holds 27 templates"},
      {phases + R"("big3Big2_1EnemyGroups": [6, 0, 12])",
       "/big3Big2_1EnemyGroups/1: group 2 of 3 has 0 templates; each group needs at least one"},
      {phases + R"("big3Big2_1EnemyGroups": [9, 9])",
       "/big3Big2_1EnemyGroups: expected 3 group sizes, found 2"},
      {phases + R"("big3Big2_1EnemyGroups": [6, 7.5, 4.5])", "/big3Big2_1EnemyGroups/1: expected an integer"},
      {phases + R"("big3Big2_1EnemyGroups": 18)",
       "/big3Big2_1EnemyGroups: expected 3 group sizes, one number of templates per group"},
      {R"("big3Big2_1Enemy": )" + list(17), "/big3Big2_1Enemy: expected at least 18 templates, found 17"},
      {R"("singleEnemyList": )" + list(25, "@enemies/single_00"),
       "/singleEnemyList: expected at least 26 templates, found 25"},
      {R"("big3Big2_1Enemy": [["@formations/p6_rows"], ["@formations/p7_rows"], ["@formations/p8_rows"]])",
       "/big3Big2_1Enemy/0: expected a template path"},
      {R"("big3Big2_1Enemy": )" + list(18, "@formations/p9_none"), "formations/p9_none.json: missing file"},
  };
  std::filesystem::create_directories(dir_);
  const std::filesystem::path file = dir_ / "spawner_groups.json";
  auto load = [&](const std::string& fields, std::string& error) {
    std::ofstream(file) << R"({"scene": "groups", "buildIndex": 0, "objects": [{"name": "enemy_manager",
      "components": [{"type": "EnemyManager", )"
                        << fields << "}]}]}";
    return rt::LoadSceneFile({"groups", 0, file.string()}, error);
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(load(c.fields, error)) << c.fields;
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  // Without sizes a list gets the default groups, and may be longer than they are.
  std::string error;
  EXPECT_TRUE(load(R"("big3Big2_1Enemy": )" + list(20), error)) << error;
}

// The driver sees the lists flat, in the order the phases and bands take them,
// and the sizes beside them; sizes set there cut the same list another way,
// and sizes that do not fit are refused and change nothing.
TEST_F(EnemyManagerTest, GroupSizesCutTheFlatListAndAMisfitChangesNothing) {
  rt::Json phases = *rt::ReadField(*manager, "big3Big2_1Enemy");
  ASSERT_EQ(phases.size(), 18u);
  EXPECT_EQ(phases[5], "@formations/p6_crescent");
  EXPECT_EQ(phases[6], "@formations/p7_rows");
  EXPECT_EQ(phases[13], "@formations/p8_rows");
  rt::Json singles = *rt::ReadField(*manager, "singleEnemyList");
  ASSERT_EQ(singles.size(), 26u);
  EXPECT_EQ(singles[11], "@enemies/single_11");
  EXPECT_EQ(*rt::ReadField(*manager, "big3Big2_1EnemyGroups"), rt::Json::parse("[6, 7, 5]"));
  EXPECT_EQ(*rt::ReadField(*manager, "singleEnemyListGroups"), rt::Json::parse("[11, 9, 6]"));

  ASSERT_EQ(rt::WriteField(*manager, "big3Big2_1EnemyGroups", rt::Json::parse("[1, 1, 16]")), "");
  for (int draw = 0; draw < 8; ++draw) {
    EXPECT_EQ(StepAt("InstantiateEnemySystem", 80), std::vector<std::string>{"p6_rows"});
    EXPECT_EQ(StepAt("InstantiateEnemySystem", 95), std::vector<std::string>{"p6_wedge"});
    auto third = StepAt("InstantiateEnemySystem", 110);
    ASSERT_EQ(third.size(), 1u);
    EXPECT_TRUE(third[0] != "p6_rows" && third[0] != "p6_wedge") << third[0];
  }

  EXPECT_NE(
      rt::WriteField(*manager, "big3Big2_1EnemyGroups", rt::Json::parse("[6, 7, 6]")).find("add up to 19"),
      std::string::npos);
  EXPECT_NE(rt::WriteField(*manager, "big3Big2_1Enemy", rt::Json::parse(R"(["@formations/p6_rows"])"))
                .find("at least 18"),
            std::string::npos);
  EXPECT_EQ(*rt::ReadField(*manager, "big3Big2_1EnemyGroups"), rt::Json::parse("[1, 1, 16]"));
  EXPECT_EQ(rt::ReadField(*manager, "big3Big2_1Enemy")->size(), 18u);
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
