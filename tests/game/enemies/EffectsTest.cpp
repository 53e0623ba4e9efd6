// Explosions and sparks: size by operation, depth 87; the camera shake's
// requests and overlapping shakes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "game/effects/CameraShake.h"
#include "game/enemies/ExplosionManager.h"
#include "tests/game/enemies/EnemiesFixture.h"

namespace skybolt::test {
namespace {

// Checks the effects that ExplosionManager makes and the camera movement that CameraShake makes,
// inside the small run built by StartRun. The explosion tests take a creation mark, call one
// operation on a bare target and inspect the single root object made since. The shake tests raise
// static request flags, step the game clock and compare the camera with its starting place.
class EffectsTest : public EnemiesFixture {};

TEST_F(EffectsTest, EachOperationMakesItsEffectAtItsScaleAtDepth87AndTheEffectGoesByItself) {
  struct Case {
    void (ExplosionManager::*operation)(rt::GameObject*);
    const char* effect;
    float scale;
  } cases[] = {
      {&ExplosionManager::SmallExplosion, "enemy_explosion", 0.5f},
      {&ExplosionManager::BigExplosion, "enemy_explosion", 1.5f},
      {&ExplosionManager::BiggestExplosion, "enemy_explosion", 2},
      {&ExplosionManager::SmallExplosion, "enemy_explosion", 0.5f},  // small right after biggest
      {&ExplosionManager::SmallSpark, "spark", 0.1f},
      {&ExplosionManager::BigSpark, "spark", 0.12f},
      {&ExplosionManager::BiggestSpark, "spark", 0.15f},
      {&ExplosionManager::JetFighterExplosion, "jet_explosion", 4},
  };
  StartRun();
  ExplosionManager* explosions = gameManager->GetExplosionManager();
  ASSERT_NE(explosions, nullptr);
  rt::GameObject* target = rt::World::Current().CreateObject("target");
  target->transform().SetPosition({-76, 7, 3});
  for (const Case& c : cases) {
    // No frame runs between cases, so effects from earlier cases can still be in the world; the
    // mark keeps them out of this case's count.
    uint64_t mark = LastCreation();
    (explosions->*c.operation)(target);
    auto created = RootsCreatedAfter(mark);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0]->name(), c.effect);
    EXPECT_EQ(created[0]->transform().localScale(), (rt::Vec3{c.scale, c.scale, c.scale})) << c.effect;
    // The target stands at z 3, so 87 shows that x and y come from the target while the depth is
    // fixed.
    EXPECT_EQ(created[0]->transform().position(), (rt::Vec3{-76, 7, 87}));
  }
  (explosions->*cases[0].operation)(nullptr);  // no target: nothing, no crash
  Seconds(1);
  for (const char* effect : {"enemy_explosion", "spark", "jet_explosion"})
    EXPECT_EQ(Named(effect).size(), 0u) << effect << " removes itself";
}

TEST_F(EffectsTest, TheEnemyExplosionSoundsBiggerTheBiggerItIsMade) {
  struct Case {
    void (ExplosionManager::*operation)(rt::GameObject*);
    const char* clip;
  } cases[] = {
      {&ExplosionManager::SmallExplosion, "sounds/explosion_small"},
      {&ExplosionManager::BigExplosion, "sounds/explosion_enemy"},
      {&ExplosionManager::BiggestExplosion, "sounds/explosion_big"},
  };
  StartRun();
  ExplosionManager* explosions = gameManager->GetExplosionManager();
  ASSERT_NE(explosions, nullptr);
  rt::GameObject* target = rt::World::Current().CreateObject("target");
  for (const Case& c : cases) {
    uint64_t mark = LastCreation();
    (explosions->*c.operation)(target);
    auto created = RootsCreatedAfter(mark);
    ASSERT_EQ(created.size(), 1u);
    auto* source = created[0]->GetComponent<rt::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->isPlaying()) << "silent until its size is known";
    // The clip depends on the scale the operation gives the new object, so it is read a frame
    // later, once the effect has picked it.
    Frames(1);
    EXPECT_EQ(source->clip.name(), c.clip);
    EXPECT_TRUE(source->isPlaying()) << c.clip;
  }
}

class CameraShakeTest : public EnemiesFixture {
 protected:
  void SetUp() override {
    EnemiesFixture::SetUp();
    StartRun();
    camera = rt::World::Current().CreateObject("camera", nullptr, /*constructing=*/true);
    camera->transform().SetPosition({-77.5f, 10, -10});
    shake = camera->AddComponent<CameraShake>();
    // Both keys hold 0.3, so the strength is the same throughout and the checks below don't depend
    // on the moment they sample.
    EXPECT_EQ(rt::WriteField(*shake, "curve", rt::Json::parse("[[0, 0.3], [1, 0.3]]")), "");
    rt::World::Current().FinishConstruction(*camera);
    Frames(1);
  }
  rt::Vec3 Position() const { return camera->transform().position(); }
  rt::GameObject* camera = nullptr;
  CameraShake* shake = nullptr;
};

// Both flags are up at once; the first frame clears start and the second clears bossStart, so
// neither request is lost.
TEST_F(CameraShakeTest, OneRequestPerFrameNormalBeforeBoss) {
  CameraShake::start = true;
  CameraShake::start = true;  // two hazards in one frame: one flag
  CameraShake::bossStart = true;
  Frames(1);
  EXPECT_FALSE(CameraShake::start);
  EXPECT_TRUE(CameraShake::bossStart) << "the boss shake waits a frame";
  Frames(1);
  EXPECT_FALSE(CameraShake::bossStart);
}

TEST_F(CameraShakeTest, ShakeMovesTheCameraForItsDurationThenPutsItBack) {
  struct Case {
    const char* name;
    bool boss;
    float seconds;
  } cases[] = {{"normal", false, 1}, {"boss", true, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    (c.boss ? CameraShake::bossStart : CameraShake::start) = true;
    Frames(2);
    EXPECT_NE(Position(), (rt::Vec3{-77.5f, 10, -10}));
    rt::Vec3 offset = Position() - rt::Vec3{-77.5f, 10, -10};
    // The limit is twice the curve's 0.3, plus a little for float rounding.
    EXPECT_LE(std::sqrt(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z), 0.6f + 1e-4f);
    // For the 1 s shake this samples about 0.8 s in, still moving, and the next step reaches about
    // 1.1 s, past its end. The 3 s boss shake is sampled near 2.8 s and 3.1 s.
    Seconds(c.seconds - 0.2);
    EXPECT_NE(Position(), (rt::Vec3{-77.5f, 10, -10})) << "still shaking";
    Seconds(0.3);
    EXPECT_EQ(Position(), (rt::Vec3{-77.5f, 10, -10}));
  }
}

TEST_F(CameraShakeTest, OverlappingShakesRunSideBySideAndLeaveTheCameraWhereItWas) {
  for (int hit = 0; hit < 6; ++hit) {  // a hit every 0.3 s: always at least two shakes running
    CameraShake::start = true;
    Seconds(0.3);
    EXPECT_NE(Position(), (rt::Vec3{-77.5f, 10, -10}));
  }
  // The last hit came 0.3 s before the loop ended, so it is 1.4 s old here and its 1 s shake is
  // over.
  Seconds(1.1);
  EXPECT_EQ(Position(), (rt::Vec3{-77.5f, 10, -10})) << "no drift after overlapping shakes";
}

TEST_F(CameraShakeTest, APausedShakeMakesNoProgress) {
  CameraShake::start = true;
  Frames(1);
  // The pause lasts 3 s, longer than the whole 1 s shake, so a shake running on unscaled time
  // would have put the camera back by the next check.
  rt::Time::timeScale = 0;
  Seconds(3);
  EXPECT_NE(Position(), (rt::Vec3{-77.5f, 10, -10})) << "held while paused";
  rt::Time::timeScale = 1;
  Seconds(1.1);
  EXPECT_EQ(Position(), (rt::Vec3{-77.5f, 10, -10}));
}

}  // namespace
}  // namespace skybolt::test
