// The level boss: its fire, the thousandth of the bar per damage step, the
// laser's step per physics step, the completion that runs once, the fly-off and
// the unlock rule, and the rams.
#include <gtest/gtest.h>

#include <optional>

#include "engine/bullets/BulletEmitter.h"
#include "engine/tween/TweenRunner.h"
#include "game/levels/LevelOneBoss.h"
#include "tests/game/levels/LevelFightFixture.h"

namespace skybolt::test {
namespace {

// Plays out the boss fight by building the boss in code and passing shots and the jet to its
// trigger handler. A damage step lowers both the static demageValue, which starts at 1000, and the
// bar's x scale by a thousandth. The step after the thousandth wins: the dialog opens, the level
// advances, bullets are cleared and the jet flies off. Contacts made by hand take effect within
// the call, while destroyed objects are seen to be gone after a frame. StartRun must come before
// MakeBoss.
class LevelBossTest : public LevelFightFixture {
 protected:
  // The boss as the level data lays it out: collider and component on the root,
  // a body carrying the muzzle, and the life bar.
  void MakeBoss() {
    rt::GameObject* root = rt::World::Current().CreateObject("boss_root", nullptr, /*constructing=*/true);
    root->transform().SetPosition({-77.5f, 15, 87});
    root->AddComponent<rt::BoxCollider>()->size = {4, 3, 1};
    body_ = Child("boss", root);
    Child("fireInitializePoint", body_)->transform().SetLocalPosition({0, -1.9f, 0});
    // The bar is laid out at 0.4 on purpose, so that a full bar in the tests can only come from
    // the boss's own start-up.
    Child("bigEnemyLifeBar", root)->transform().SetLocalScale({0.4f, 1, 1});
    boss_ = root->AddComponent<LevelOneBoss>();
    rt::Json fields = {{"enemyFire", "@levels/shots/boss_orb"},
                       {"fireInitializePoint", "#boss_root/boss/fireInitializePoint"},
                       {"bigEnemyLifeBar", "#boss_root/bigEnemyLifeBar"},
                       {"boss", "#boss_root/boss"}};
    rt::World::Current().FinishConstruction(*root);
    // The fields are filled before the first frame, in which the boss starts and needs them.
    // WriteField returns an empty string on success, so a wrong path or name shows up here.
    for (auto& [field, value] : fields.items()) EXPECT_EQ(rt::WriteField(*boss_, field, value), "") << field;
    Frames(1);
  }
  float Bar() { return rt::Find("boss_root/bigEnemyLifeBar")->transform().localScale().x; }
  void Hits(int n) {
    // Placed away from the boss: these contacts are delivered by hand, not again by physics.
    for (int i = 0; i < n; ++i) boss_->OnTriggerEnter(Shot({0, 0, 87}));
  }
  bool Completed() { return controller_->gameCompleteDialog->activeSelf(); }

  LevelOneBoss* boss_ = nullptr;
  rt::GameObject* body_ = nullptr;
};

// The checks sit at the two due times: nothing right after start-up, one shot by 0.1 s and the
// second 3 s later. The shot's x equals the muzzle's, which sits straight below the boss.
TEST_F(LevelBossTest, TheBarStartsFullAndTheBossFiresAfterATenthThenEveryThreeSeconds) {
  StartRun();
  MakeBoss();
  EXPECT_EQ(Bar(), 1.f);
  EXPECT_NE(std::find(logLines_.begin(), logLines_.end(), "Before Scale (0.4, 1.0, 1.0)"), logLines_.end());
  EXPECT_NE(std::find(logLines_.begin(), logLines_.end(), "After Scale (1.0, 1.0, 1.0)"), logLines_.end());
  auto* pool = rt::BulletPool::Current();
  EXPECT_EQ(pool->LiveCount(), 0u);
  Seconds(0.1);
  EXPECT_EQ(pool->LiveCount(), 1u);
  EXPECT_EQ(rt::Find("boss_shot")->transform().position().x, -77.5f);
  Seconds(3);
  EXPECT_EQ(pool->LiveCount(), 2u);
}

TEST_F(LevelBossTest, ThousandStepsLeaveASliverAndTheNextOneWinsTheLevelOnce) {
  StartRun();
  MakeBoss();
  rt::Ref<rt::GameObject> body = body_;
  Hits(1000);
  // A thousand float subtractions of 0.001 do not add up to exactly 1, so a tiny positive rest
  // remains although the count has reached 0. The boss is not yet beaten at this point.
  EXPECT_GT(Bar(), 0.f);
  EXPECT_LT(Bar(), 0.00002f);
  EXPECT_EQ(LevelOneBoss::demageValue, 0);
  Frames(1);
  EXPECT_TRUE(body);
  EXPECT_FALSE(Completed());

  Hits(1);
  EXPECT_LT(Bar(), 0.f);
  // The completion runs inside the hit itself, so the dialog and the explosion are there before
  // any frame has passed. The body needs the next frame to disappear.
  EXPECT_TRUE(Completed());
  EXPECT_EQ(Count(kExplosion), 1);
  EXPECT_EQ(rt::Find(kExplosion)->transform().localScale(), (rt::Vec3{1.5f, 1.5f, 1.5f}));
  Frames(1);
  EXPECT_FALSE(body);
  EXPECT_EQ(gm_->currentLevel, 1);
  // The run began at level index 0 and the stored number counts from one, so beating the first
  // level opens level 2.
  EXPECT_EQ(Store().GetInt("levelUnlocked", -1), 2) << "winning level 1 on a fresh install";

  // Later shots are still removed but change nothing.
  controller_->gameCompleteDialog->SetActive(false);
  rt::Ref<rt::GameObject> late = &Shot({0, 0, 87}).gameObject();
  boss_->OnTriggerEnter(*late->GetComponent<rt::Collider>());
  Frames(1);
  EXPECT_FALSE(late);
  // 1000 - 1001 = -1, and the late shot leaves it there: a beaten boss takes no further damage
  // steps.
  EXPECT_EQ(LevelOneBoss::demageValue, -1);
  EXPECT_FALSE(Completed());
  EXPECT_EQ(gm_->currentLevel, 1);
  EXPECT_EQ(Count(kExplosion), 1);
}

TEST_F(LevelBossTest, TheWinClearsTheScreenStopsTheGunAndFliesTheJetOffInOneMove) {
  StartRun();
  MakeBoss();
  gun_->InitBulletManager();
  rt::BulletEmitter* emitter = Make<rt::BulletEmitter>("enemy_gun");
  emitter->bullet = rt::Template::Load("@levels/shots/orb_red");
  // Gives the win something to clear that came from neither the boss nor the jet's gun.
  for (int i = 0; i < 5; ++i) emitter->Fire();
  ASSERT_GE(rt::BulletPool::Current()->LiveCount(), 5u);
  Hits(1001);
  EXPECT_EQ(rt::BulletPool::Current()->LiveCount(), 0u) << "every pooled bullet released";
  EXPECT_FALSE(rt::Find("jet/jet_shield")) << "the jet's children are off";
  EXPECT_FALSE(gun_->IsBulletActive());
  EXPECT_FALSE(gun_->IsInvoking("BulletInvokeRepeating"));
  size_t mostTweens = 0;
  for (int frame = 0; frame < 8 * 60; ++frame) {  // the climb slows down: about 7.5 s
    Frames(1);
    // The highest count over the whole climb is kept, because a new move started on every frame
    // could be over again by the time of the final check.
    mostTweens = std::max(mostTweens, rt::TweenRunner::Current()->ActiveCount());
  }
  EXPECT_GE(jet_->transform().position().y, LevelOneBoss::flyOffHeight);
  EXPECT_LE(mostTweens, 2u) << "one climb and its slow-down, never a pile of moves";
  EXPECT_EQ(rt::TweenRunner::Current()->ActiveCount(), 0u);
}

// The stored level becomes the larger of its old value and the beaten index plus 2. Index 2 with 3
// stored gives 4, while index 0 with 5 stored keeps 5, so replaying an early level takes nothing
// away.
TEST_F(LevelBossTest, TheUnlockRuleRaisesTheStoredLevelOnlyWhenLower) {
  struct Case {
    int currentLevel;
    std::optional<int> stored;
    int expected;
  } cases[] = {{0, std::nullopt, 2}, {0, 5, 5}, {2, 3, 4}, {5, std::nullopt, 7}};
  for (const Case& c : cases) {
    StartRun();
    // The stored value and the index have to be in place before the winning hit, which reads them.
    if (c.stored) Store().SetInt("levelUnlocked", *c.stored);
    gm_->currentLevel = c.currentLevel;
    MakeBoss();
    Hits(1001);
    EXPECT_EQ(gm_->currentLevel, c.currentLevel + 1);
    EXPECT_EQ(Store().GetInt("levelUnlocked", -1), c.expected) << "level index " << c.currentLevel;
  }
}

// With a counter above zero the beam stays and deals damage on each physics step: 50 steps in a
// second bring the bar to 0.95. With the counter at 0 the same beam acts like a plain shot, one
// step to 0.999, and is removed.
TEST_F(LevelBossTest, TheLaserDealsOneStepOnContactAndOneEachPhysicsStepWhileItStays) {
  struct Case {
    int counter;
    int steps;  // in one second: the first contact and 49 more physics steps
    bool shotRemoved;
  } cases[] = {{5, 50, false}, {0, 1, true}};
  for (const Case& c : cases) {
    StartRun();
    MakeBoss();
    BulletManager::counter = c.counter;
    // The beam is placed inside the boss, whose collider spans y 13.5 to 16.5, so here physics
    // itself delivers the contact and the stays.
    rt::Ref<rt::GameObject> beam = &Shot({-77.5f, 14, 87}, "laser").gameObject();
    Seconds(1);
    EXPECT_EQ(1000 - LevelOneBoss::demageValue, c.steps) << "counter " << c.counter;
    EXPECT_NEAR(Bar(), 1 - 0.001f * c.steps, 1e-5) << "counter " << c.counter;
    EXPECT_EQ(!beam, c.shotRemoved) << "counter " << c.counter;
    // The counter is static and would otherwise carry over into later tests.
    BulletManager::counter = 0;
  }
}

TEST_F(LevelBossTest, AFatalRamLeavesTheBossInPlayAndADefeatedBossRamsNoMore) {
  StartRun();
  MakeBoss();
  rt::Ref<rt::GameObject> root = &boss_->gameObject();
  PlayerController::playerHealth = 0;
  boss_->OnTriggerEnter(JetVolume());
  Frames(1);
  EXPECT_FALSE(gm_->canPlayerRestore) << "the continue is offered";
  EXPECT_TRUE(root) << "the continued run can still win the level";

  StartRun();
  MakeBoss();
  Hits(1001);
  // Three hearts and no pending shake are set after the win, so any effect of the ram would show
  // in one of the two.
  PlayerController::playerHealth = 3;
  CameraShake::start = false;
  boss_->OnTriggerEnter(JetVolume());  // the jet flies off through the empty place
  EXPECT_EQ(PlayerController::playerHealth, 3);
  EXPECT_FALSE(CameraShake::start);
}

// The boss's ram is fatal with no hearts left, not with one: 1 goes to 0 and the run continues. At
// zero the shield still absorbs it with a shake, the grace period lets it pass without one, and
// with neither the continue is offered.
TEST_F(LevelBossTest, RammingTheBossTakesAHeartUntilNoneIsLeft) {
  struct Case {
    int health;
    bool shield;
    bool revive;
    int healthAfter;
    bool shake;
    bool continueOffered;
  } cases[] = {{3, false, false, 2, true, false},
               {1, false, false, 0, true, false},
               {0, true, false, 0, true, false},
               {0, false, true, 0, false, false},
               {0, false, false, 0, false, true}};
  for (const Case& c : cases) {
    StartRun();
    MakeBoss();
    PlayerController::playerHealth = c.health;
    PlayerController::isShieldEnable = c.shield;
    PlayerController::isPlayerRevive = c.revive;
    CameraShake::start = false;
    boss_->OnTriggerEnter(JetVolume());
    EXPECT_EQ(PlayerController::playerHealth, c.healthAfter) << c.health;
    EXPECT_EQ(CameraShake::start, c.shake) << c.health;
    // canPlayerRestore turns false when the continue is offered, hence the negation. StartRun at
    // the top of each case is what makes it available again.
    EXPECT_EQ(!gm_->canPlayerRestore, c.continueOffered) << c.health;
  }
}

}  // namespace
}  // namespace skybolt::test
