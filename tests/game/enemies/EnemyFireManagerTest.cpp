// Emitters: the first pattern at once, patterns in turn, the spiral's cycle, no
// catch-up, and no fire while the game is paused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "game/enemies/EnemyFire.h"
#include "game/enemies/EnemyFireDestroy.h"
#include "game/enemies/EnemyFireManager.h"
#include "tests/game/enemies/EnemiesFixture.h"

namespace skybolt::test {
namespace {

// Builds emitters in code and watches which pattern and spiral objects appear as frames pass. Each
// test notes the newest creation index before the emitter exists or before a frame, then filters
// the roots created since by name. Expected counts follow from the interval given to the emitter
// and the game time stepped. The last two tests spawn shipped templates directly and need no
// emitter.
class EnemyFireManagerTest : public EnemiesFixture {
 protected:
  // All fields are written between CreateObject and FinishConstruction, so the emitter already has
  // its interval and templates when its Start fires the first pattern.
  EnemyFireManager* MakeEmitter(float interval, const rt::Json& templates, bool spiral = false,
                                float step = 20) {
    rt::GameObject* go = rt::World::Current().CreateObject("emitter", nullptr, /*constructing=*/true);
    go->transform().SetPosition({-77.5f, 10, 87});
    auto* emitter = go->AddComponent<EnemyFireManager>();
    EXPECT_EQ(rt::WriteField(*emitter, "fireTimeDifference", interval), "");
    EXPECT_EQ(rt::WriteField(*emitter, "FireTemplates", templates), "");
    EXPECT_EQ(rt::WriteField(*emitter, "throwRotater", spiral), "");
    EXPECT_EQ(rt::WriteField(*emitter, "rotationAngleDidderence", step), "");
    EXPECT_EQ(rt::WriteField(*emitter, "RotationFire", "@enemy_fire/spiral_shot"), "");
    rt::World::Current().FinishConstruction(*go);
    return emitter;
  }
  // Pattern roots in creation order, by name.
  static std::vector<std::string> Patterns(uint64_t since) {
    // Searching backwards from position 0 can match only at the start of the name, so this is a
    // prefix test. It leaves out the emitter itself and the spiral shots, which are named
    // enemy_spiral_shot.
    std::vector<std::string> out;
    for (rt::GameObject* go : RootsCreatedAfter(since))
      if (go->name().rfind("enemy_fire_", 0) == 0) out.push_back(go->name());
    return out;
  }
};

TEST_F(EnemyFireManagerTest, FiresAtOnceThenCyclesThroughItsPatterns) {
  StartRun();
  uint64_t mark = LastCreation();
  MakeEmitter(1, {"@enemy_fire/single", "@enemy_fire/double", "@enemy_fire/five"});
  Frames(1);
  EXPECT_EQ(Patterns(mark), (std::vector<std::string>{"enemy_fire_single"})) << "the first at once";
  // Just short of the 1 s interval, so the second pattern must not have come yet.
  Seconds(0.95);
  EXPECT_EQ(Patterns(mark).size(), 1u);
  // About 4.05 s after the first shot: four more have come, at roughly 1, 2, 3 and 4 s, and the
  // list of three has wrapped round to its second entry.
  Seconds(3.1);
  EXPECT_EQ(Patterns(mark),
            (std::vector<std::string>{"enemy_fire_single", "enemy_fire_double", "enemy_fire_five",
                                      "enemy_fire_single", "enemy_fire_double"}));
}

TEST_F(EnemyFireManagerTest, NoCatchUpAfterALongFrameAndNothingWhilePaused) {
  StartRun();
  uint64_t mark = LastCreation();
  MakeEmitter(0.1f, {"@enemy_fire/single"});
  Frames(1);
  app_->Step(0.333f);  // one long frame: one shot, not the three the time would allow
  // One shot from Start and one from the long step. Shots owed for the rest of the 0.333 s are
  // dropped, not saved for later frames.
  EXPECT_EQ(Patterns(mark).size(), 2u);
  rt::Time::timeScale = 0;
  Seconds(5);
  EXPECT_EQ(Patterns(mark).size(), 2u);
}

TEST_F(EnemyFireManagerTest, SpiralCycleIsItsShotsOnConsecutiveFramesThenOnePattern) {
  // The shot count is the number of steps needed to reach 360. With step 50, seven shots give 350
  // and the eighth gives 400, so the cycle ends there; steps of 20 and 90 land on 360 exactly.
  struct Case {
    float step;
    int shots;        // spiral shots in one cycle
    float lastAngle;  // the first multiple of the step at or above 360
  } cases[] = {{20, 18, 360}, {50, 8, 400}, {90, 4, 360}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    StartRun();
    MakeEmitter(1, {"@enemy_fire/triple"}, /*spiral=*/true, c.step);
    // Run before the loop takes its marks, so this first pattern is not among those counted below.
    Frames(1);  // its Start fires the first pattern
    std::vector<float> angles;
    std::vector<int> shotFrames;
    int patterns = 0;
    // For 18 shots this is 93 frames: 60 for the interval, 18 for the spiral and 15 spare, too few
    // for a second cycle to begin.
    for (int frame = 0; frame < 60 * 1.25 + c.shots; ++frame) {  // one interval and one cycle
      // A mark for each frame ties every shot to the frame it appeared in, which the check for
      // consecutive frames needs.
      uint64_t frameMark = LastCreation();
      Frames(1);
      for (rt::GameObject* go : RootsCreatedAfter(frameMark)) {
        if (go->name() == "enemy_spiral_shot") {
          angles.push_back(go->transform().eulerAngles().z);
          shotFrames.push_back(frame);
        }
        if (go->name() == "enemy_fire_triple") ++patterns;
      }
    }
    ASSERT_EQ(static_cast<int>(angles.size()), c.shots);
    EXPECT_EQ(patterns, 1);
    EXPECT_EQ(shotFrames.back() - shotFrames.front(), c.shots - 1) << "one shot a frame";
    // The first shot is already turned by one step, hence i + 1. Both sides are reduced modulo
    // 360, because 400 degrees may be read back as 40.
    for (int i = 0; i < c.shots; ++i)
      EXPECT_NEAR(std::fmod(angles[i], 360.0f), std::fmod(c.step * (i + 1), 360.0f), 0.01f) << "shot " << i;
    EXPECT_NEAR(std::fmod(c.lastAngle, 360.0f), std::fmod(angles.back(), 360.0f), 0.01f);
  }
}

TEST_F(EnemyFireManagerTest, PatternNamesItsShotCount) {
  StartRun();
  struct Case {
    const char* path;
    int lifeDeduction;
    size_t bullets;
  } cases[] = {{"@enemy_fire/single", 1, 1},
               {"@enemy_fire/double", 2, 2},
               {"@enemy_fire/triple", 3, 3},
               {"@enemy_fire/four", 4, 4},
               {"@enemy_fire/five", 5, 5}};
  for (const Case& c : cases) {
    rt::GameObject* pattern = Spawn(c.path, {-77.5f, 10, 87});
    Frames(1);
    EXPECT_EQ(pattern->GetComponent<EnemyFire>()->lifeDeduction, c.lifeDeduction) << c.path;
    // The bullets are direct children of the pattern, so counting children counts shots and must
    // agree with the lifeDeduction read above.
    EXPECT_EQ(pattern->transform().children().size(), c.bullets) << c.path;
  }
}

TEST_F(EnemyFireManagerTest, ShotLeavesAtTheLowerBoundaryWithItsLine) {
  StartRun();
  rt::GameObject* shot = Spawn("@enemy_fire/bullet_orb", {-77.5f, 0, 87});
  rt::GameObject* lower = rt::World::Current().CreateObject("lower_boundary_collider");
  lower->SetTag("lower_boundary_collider");
  auto* boundary = lower->AddComponent<rt::BoxCollider>();
  Frames(1);
  // The contact is handed over directly, so the test does not depend on the two colliders really
  // meeting. The boundary is told by its tag, set above.
  shot->GetComponent<EnemyFireDestroy>()->OnTriggerEnter(*boundary);
  EXPECT_TRUE(shot->IsDestroying());
  EXPECT_NE(std::find(logLines_.begin(), logLines_.end(), "enemy fire dead"), logLines_.end());
}

}  // namespace
}  // namespace skybolt::test
