// Level enemies, their shots and the boss's minions: shots to the kill, the
// laser, shots on an enemy already killed, the ram rules and the level shot's
// rules, each kill counted once.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Log.h"
#include "game/levels/EnemyFireLevelOne.h"
#include "game/levels/EnemyScript.h"
#include "game/levels/LevelOne.h"
#include "game/levels/enemyBoss.h"
#include "tests/game/levels/LevelFightFixture.h"

namespace skybolt::test {
namespace {

// Each test starts a new run, puts an enemy, a level shot or a minion into it and calls
// OnTriggerEnter by hand, so the moment and order of every hit are fixed by the test and not by
// physics. A frame then passes before the outcome is read from static game state, from objects
// counted by name and from the log. PlayerController, CameraShake, BulletManager and LevelOne keep
// that state in statics, so StartRun has to come first and the state for a hit is written after
// it.
class LevelEnemyTest : public LevelFightFixture {
 protected:
  // One wave of two holders; the first holds the enemy under test.
  EnemyScript* MakeEnemy(int enemyHealth) {
    level_ = Make<LevelOne>("level");
    rt::GameObject* wave = Child("wave_1", &level_->gameObject(), false);
    level_->levelSubSection.emplace_back(wave);
    holder_ = Child("holder_1", wave);
    // With a second holder one kill does not clear the wave, so levelEnemyCounter can still be
    // read as 1 after it.
    Child("other_enemy", Child("holder_2", wave));
    EnemyScript* enemy = MakeChild<EnemyScript>("enemy_wasp", holder_);
    // The controller link and the health are both written before any frame runs, so the enemy has
    // them when it starts.
    enemy->levelOne = level_;
    rt::WriteField(*enemy, "enemyHealth", enemyHealth);
    enemy->gameObject().SetTag("level_enemy");
    // The shots in the tests and the expected place of the coin use this same point.
    enemy->transform().SetPosition({-77.5f, 15, 87});
    Frames(2);  // the controller opens the wave; the enemy starts on the next frame
    return enemy;
  }
  // The player's state at the moment of a hit, in the order the case tables write it: hearts,
  // shield on, grace after a continue.
  struct JetState {
    int health;
    bool shield;
    bool revive;
  };
  // Call it after StartRun, whose frame gives the jet three hearts and would undo an earlier
  // value. It also clears the shake flag, so a shake seen afterwards comes from the hit.
  void SetJet(JetState s) {
    PlayerController::playerHealth = s.health;
    PlayerController::isShieldEnable = s.shield;
    PlayerController::isPlayerRevive = s.revive;
    CameraShake::start = false;
  }
  // The offer is read from two effects together: the restore is spent and the jet is switched off
  // but still exists. It goes through the plain pointer jet_, so it must not be used once the jet
  // may have been destroyed, as in the level-shot test.
  bool ContinueOffered() { return !gm_->canPlayerRestore && !jet_->gameObject().activeSelf(); }

  LevelOne* level_ = nullptr;
  // Valid only while the enemy lives, because the holder is destroyed with it; a test that looks
  // at it after the kill takes a Ref first.
  rt::GameObject* holder_ = nullptr;
};

// Health counts the shots an enemy survives: with 0 the first shot kills, with 2 the first two are
// absorbed and the third kills.
TEST_F(LevelEnemyTest, AnEnemyDiesOnShotNumberHealthPlusOneAndGoesWithItsHolder) {
  for (int health : {0, 2}) {
    StartRun();
    EnemyScript* enemy = MakeEnemy(health);
    // A Ref reads as false once its object is destroyed, so it can still be tested after the kill,
    // when the plain pointers can no longer be used.
    rt::Ref<rt::GameObject> enemyObject = &enemy->gameObject();
    rt::Ref<rt::GameObject> holder = holder_;
    for (int shot = 1; shot <= health + 1; ++shot) {
      // This has to stop the test and not just report, because the hit below goes through the
      // plain enemy pointer.
      ASSERT_TRUE(enemyObject) << "health " << health << " died before shot " << shot;
      rt::Ref<rt::GameObject> bullet = &Shot({-77.5f, 15, 87}).gameObject();
      enemy->OnTriggerEnter(*bullet->GetComponent<rt::Collider>());
      Frames(1);
      EXPECT_FALSE(bullet) << "a bullet is used up by the enemy, health " << health << ", shot " << shot;
    }
    EXPECT_FALSE(enemyObject) << "health " << health;
    EXPECT_FALSE(holder) << "the holder goes with its enemy";
    EXPECT_EQ(LevelOne::levelEnemyCounter, 1) << "one kill reported";
    EXPECT_EQ(Count(kExplosion), 1);
    // Half size marks the enemy's own explosion; the jet's in the level-shot test is 1.5.
    EXPECT_EQ(rt::Find(kExplosion)->transform().localScale(), (rt::Vec3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(Count(kCoin), 1);
    EXPECT_EQ(rt::Find(kCoin)->transform().position(), (rt::Vec3{-77.5f, 15, 87}));
    // One line is logged per bullet hit, so the counts are 1 and then 3. They hold only if the log
    // starts empty with each run.
    EXPECT_EQ(std::count(logLines_.begin(), logLines_.end(), "Game Object = bullet"), health + 1);
  }
}

// The three hits come with no frame between them, so the killed enemy object is still there to
// receive the second and third.
TEST_F(LevelEnemyTest, ShotsOnAnEnemyKilledInTheSameStepPassOnAndTheKillCountsOnce) {
  struct Case {
    int counter;            // 5 while the laser fires
    bool firstShotRemoved;  // the beam is never used up
  } cases[] = {{0, true}, {5, false}};
  for (const Case& c : cases) {
    StartRun();
    // Three ordinary shots could not use up a health of 40, so in the second row only the laser
    // can be the cause of the kill.
    EnemyScript* enemy = MakeEnemy(c.counter == 5 ? 40 : 0);  // the laser ignores health
    BulletManager::counter = c.counter;
    rt::Ref<rt::GameObject> first = &Shot({-77.5f, 15, 87}, "laser_or_bullet").gameObject();
    rt::Ref<rt::GameObject> second = &Shot({-77.5f, 15, 87}).gameObject();
    rt::Ref<rt::GameObject> third = &Shot({-77.5f, 15, 87}).gameObject();
    enemy->OnTriggerEnter(*first->GetComponent<rt::Collider>());
    BulletManager::counter = 0;  // the same step's bullets after the beam
    enemy->OnTriggerEnter(*second->GetComponent<rt::Collider>());
    enemy->OnTriggerEnter(*third->GetComponent<rt::Collider>());
    Frames(1);
    EXPECT_EQ(!first, c.firstShotRemoved) << "counter " << c.counter;
    EXPECT_TRUE(second && third) << "later shots fly on, counter " << c.counter;
    EXPECT_EQ(LevelOne::levelEnemyCounter, 1) << "counter " << c.counter;
    EXPECT_EQ(Count(kExplosion), 1) << "counter " << c.counter;
    EXPECT_EQ(Count(kCoin), 1) << "counter " << c.counter;
  }
}

// With three hearts a ram costs one, shakes the camera and leaves a short shield. With one heart
// the count stays at 1 and the continue is offered instead. A shield or the grace state takes the
// ram with no loss and no shake.
TEST_F(LevelEnemyTest, RammingALevelEnemyIsFatalBelowTwoHearts) {
  struct Case {
    JetState jet;
    int healthAfter;
    bool shake;
    bool shielded;  // the short shield after a lost heart
    bool continueOffered;
  } cases[] = {
      {{3, false, false}, 2, true, true, false}, {{2, false, false}, 1, true, true, false},
      {{2, true, false}, 2, false, true, false}, {{1, false, false}, 1, true, false, true},
      {{1, true, false}, 1, false, true, false}, {{1, false, true}, 1, false, false, false},
      {{0, false, false}, 0, true, false, true},
  };
  for (const Case& c : cases) {
    StartRun();
    // At health 0 a single player shot would kill, so an enemy that survives shows that the jet's
    // volume is not taken for a shot.
    EnemyScript* enemy = MakeEnemy(0);
    rt::Ref<rt::GameObject> enemyObject = &enemy->gameObject();
    SetJet(c.jet);
    enemy->OnTriggerEnter(JetVolume());
    Frames(1);
    const std::string label = "hearts " + std::to_string(c.jet.health) + (c.jet.shield ? " shield" : "") +
                              (c.jet.revive ? " grace" : "");
    EXPECT_EQ(PlayerController::playerHealth, c.healthAfter) << label;
    EXPECT_EQ(CameraShake::start, c.shake) << label;
    EXPECT_EQ(PlayerController::isShieldEnable, c.shielded) << label;
    EXPECT_EQ(ContinueOffered(), c.continueOffered) << label;
    EXPECT_TRUE(enemyObject) << "a ram never harms the enemy: " << label;
    EXPECT_EQ(LevelOne::levelEnemyCounter, 0) << label;
  }
}

// Unlike a ram, a level shot may take the last heart and the run goes on: 1 becomes 0, and only a
// hit at 0 without a shield ends it. The camera shakes in each row, even where the shield saves
// the heart.
TEST_F(LevelEnemyTest, ALevelShotTakesHeartsShakesOnTheShieldAndEndsTheRunAtNoHeart) {
  struct Case {
    JetState jet;
    int healthAfter;
    bool runOver;
  } cases[] = {
      {{3, false, false}, 2, false},
      {{1, false, false}, 0, false},
      {{2, true, false}, 2, false},
      {{0, true, false}, 0, false},
      {{0, false, false}, 0, true},
      {{0, false, true}, 0, true},  // the grace period after a continue does not help
  };
  for (const Case& c : cases) {
    StartRun();
    // Done before the hit so that the checks on the gun after a lost run are made on one that has
    // been set up.
    gun_->InitBulletManager();
    auto* shot = Make<EnemyFireLevelOne>("level_shot");
    rt::Ref<rt::GameObject> shotObject = &shot->gameObject();
    // A run-ending shot destroys the jet, while a fatal ram only switches it off, so this test
    // needs a Ref.
    rt::Ref<rt::GameObject> jet = &jet_->gameObject();
    Frames(1);
    // Set after the shot's first frame, so no frame can change the state between here and the hit.
    SetJet(c.jet);
    shot->OnTriggerEnter(JetVolume());
    Frames(1);
    const std::string label = "hearts " + std::to_string(c.jet.health) + (c.jet.shield ? " shield" : "") +
                              (c.jet.revive ? " grace" : "");
    EXPECT_EQ(PlayerController::playerHealth, c.healthAfter) << label;
    EXPECT_TRUE(CameraShake::start) << label;
    EXPECT_TRUE(shotObject) << "the shot flies on: " << label;
    EXPECT_EQ(!jet, c.runOver) << label;
    EXPECT_EQ(controller_->gameOverDialog->activeSelf(), c.runOver) << label;
    EXPECT_TRUE(gm_->canPlayerRestore) << "no continue is offered: " << label;
    if (c.runOver) {
      EXPECT_EQ(Count(kExplosion), 1) << label;
      EXPECT_EQ(rt::Find(kExplosion)->transform().localScale(), (rt::Vec3{1.5f, 1.5f, 1.5f}));
      // Nothing counts or fires behind the game-over dialog.
      EXPECT_FALSE(PlayerController::IsJetActive()) << label;
      EXPECT_FALSE(gun_->IsBulletActive()) << label;
      EXPECT_FALSE(gun_->IsInvoking("BulletInvokeRepeating")) << label;
    }
  }
}

TEST_F(LevelEnemyTest, ALevelShotFliesDownAtSixUnitsASecond) {
  StartRun();
  auto* shot = Make<EnemyFireLevelOne>("level_shot");
  shot->transform().SetPosition({-77.5f, 18, 87});
  Frames(1);
  Seconds(1);
  // One frame of 1/60 s runs before the full second: 18 - 0.1 - 6 = 11.9.
  EXPECT_NEAR(shot->transform().position().y, 18 - 6 - 6.0 / 60, 1e-3);
}

// A minion dies from one bullet, from a ram that costs a heart and from a ram on the shield. It
// survives a ram in the grace state and the ram that leads to the continue offer.
TEST_F(LevelEnemyTest, AMinionDiesOnAnyHitAndRamsByTheLevelEnemyRule) {
  struct Case {
    JetState jet;  // {-1, ...}: hit by a player bullet instead of the jet
    int healthAfter;
    bool shake;
    bool minionDies;
    bool continueOffered;
  } cases[] = {
      {{-1, false, false}, 3, false, true, false}, {{3, false, false}, 2, true, true, false},
      {{1, true, false}, 1, false, true, false},   {{1, false, true}, 1, false, false, false},
      {{1, false, false}, 1, true, false, true},
  };
  for (const Case& c : cases) {
    StartRun();
    auto* minion = Make<enemyBoss>("minion");
    minion->transform().SetPosition({-76, 12, 87});
    rt::Ref<rt::GameObject> minionObject = &minion->gameObject();
    Frames(1);
    // The -1 only selects the bullet branch. The jet really has three hearts there, which is why
    // that row expects 3 afterwards.
    if (c.jet.health < 0) {
      rt::Collider& bullet = Shot({-76, 12, 87});
      SetJet({3, false, false});
      minion->OnTriggerEnter(bullet);
    } else {
      SetJet(c.jet);
      minion->OnTriggerEnter(JetVolume());
    }
    Frames(1);
    const std::string label = "hearts " + std::to_string(c.jet.health) + (c.jet.shield ? " shield" : "") +
                              (c.jet.revive ? " grace" : "");
    EXPECT_EQ(PlayerController::playerHealth, c.healthAfter) << label;
    EXPECT_EQ(CameraShake::start, c.shake) << label;
    EXPECT_EQ(!minionObject, c.minionDies) << label;
    EXPECT_EQ(Count(kCoin), c.minionDies ? 1 : 0) << label;
    EXPECT_EQ(ContinueOffered(), c.continueOffered) << label;
  }
  // Looked up after the loop: the last row is a ram, so the line is there even if the log holds
  // that run alone.
  EXPECT_NE(std::find(logLines_.begin(), logLines_.end(), "fire Tag = jet_fighter"), logLines_.end());
}

// Both hits land before a frame passes, so the second reaches a minion that is already killed and
// must add neither an explosion nor a coin.
TEST_F(LevelEnemyTest, TwoShotsKillingAMinionInOneStepDropOnce) {
  StartRun();
  auto* minion = Make<enemyBoss>("minion");
  Frames(1);
  minion->OnTriggerEnter(Shot({-76, 12, 87}));
  minion->OnTriggerEnter(Shot({-76, 12, 87}));
  Frames(1);
  EXPECT_EQ(Count(kExplosion), 1);
  EXPECT_EQ(Count(kCoin), 1);
}

}  // namespace
}  // namespace skybolt::test
