// What each endless-mode hazard does when it touches the jet, by the jet's
// hearts, shield and grace period, and how the simple enemies leave.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "game/enemies/AlertFireBallManager.h"
#include "game/enemies/BigEnemyMovement.h"
#include "game/enemies/EnemyFireDestroy.h"
#include "game/enemies/FireBallTranslate.h"
#include "game/enemies/RandomEnemyTranslate.h"
#include "game/enemies/StaticEnemy.h"
#include "tests/game/enemies/EnemiesFixture.h"

namespace skybolt::test {
namespace {

// Puts a hazard next to a prepared jet, hands it the jet's collider and reads the outcome from the
// jet's static state, the shake flag and the objects left in the world. Every contact is a direct
// OnTriggerEnter call, so no real collision is needed. The order matters: spawn the hazard, run a
// frame for its Start, then set the jet's state, then touch. The later tests cover leaving at the
// bottom and the fixed speeds.
class HazardTest : public EnemiesFixture {};

enum class Ends { Stays, Goes };

// Holds just the outcomes that differ between hazards; what they share is worked out in the test
// from the touch alone.
struct Hazard {
  const char* name;
  const char* templatePath;
  // Outcomes where the hazards differ: a heart lost, and a fatal hit.
  Ends afterHeartLost;
  bool explodesOnHeartLost;
  bool shakesWhenFatal;
  int healthAfterFatal;
};

struct Touch {
  const char* name;
  int health;
  bool shield;
  bool revive;
};

// Returns the common base, so the test can call OnTriggerEnter without knowing which of the three
// scripts the template carries.
rt::Behaviour* HazardOf(rt::GameObject& object) {
  if (auto* r = object.GetComponent<RandomEnemyTranslate>()) return r;
  if (auto* b = object.GetComponent<BigEnemyMovement>()) return b;
  return object.GetComponent<EnemyFireDestroy>();
}

TEST_F(HazardTest, JetHitRuleByHazard) {
  const Hazard hazards[] = {
      {"random enemy", "@enemies/single_00", Ends::Goes, true, false, 0},
      {"bigger enemy", "@enemies/bigger_enemy", Ends::Stays, false, true, 0},
      {"enemy shot", "@enemy_fire/bullet_orb", Ends::Stays, false, false, 3},
  };
  const Touch touches[] = {
      {"hearts left, shield on", 3, true, false},  {"hearts left, shield off", 3, false, false},
      {"last heart, shield off", 1, false, false}, {"no heart, shield on", 0, true, false},
      {"no heart, grace period", 0, false, true},  {"no heart, unprotected", 0, false, false},
  };
  for (const Hazard& hazard : hazards)
    for (const Touch& touch : touches) {
      SCOPED_TRACE(std::string(hazard.name) + ", " + touch.name);
      StartRun();
      rt::GameObject* object = Spawn(hazard.templatePath, {-77.5f, 3.5f, 87});
      Frames(1);  // its Start finds the jet
      // Set after the frame, so nothing that runs in it can alter the values. It also lowers the
      // shake flag, so a raised flag afterwards comes from the touch.
      SetJet(touch.health, touch.shield, touch.revive);
      HazardOf(*object)->OnTriggerEnter(*jetCollider);

      // Losing the last heart is not fatal: health 1 without a shield drops to 0 and the jet stays
      // up. Only a touch that finds health at 0, with neither shield nor grace period, ends the
      // life.
      bool fatal = touch.health <= 0 && !touch.shield && !touch.revive;
      bool heartLost = touch.health > 0 && !touch.shield;
      if (fatal) {
        EXPECT_FALSE(PlayerController::IsJetActive()) << "the continue offer opens";
        EXPECT_TRUE(object->IsDestroying());
        EXPECT_EQ(CameraShake::start, hazard.shakesWhenFatal);
        // This differs by hazard: after a fatal enemy shot the health reads 3, after the two
        // enemies it stays 0.
        EXPECT_EQ(PlayerController::playerHealth, hazard.healthAfterFatal);
      } else if (heartLost) {
        EXPECT_EQ(PlayerController::playerHealth, touch.health - 1);
        EXPECT_TRUE(PlayerController::isShieldEnable) << "a short shield follows the hit";
        EXPECT_TRUE(CameraShake::start);
        // A random enemy is used up by the hit and explodes, while the bigger enemy and the shot
        // stay and leave no explosion.
        EXPECT_EQ(object->IsDestroying(), hazard.afterHeartLost == Ends::Goes);
        EXPECT_EQ(Alive("enemy_explosion"), hazard.explodesOnHeartLost ? 1 : 0);
      } else {
        EXPECT_EQ(PlayerController::playerHealth, touch.health);
        EXPECT_EQ(CameraShake::start, touch.shield) << "only the shield shakes; the grace period is silent";
        EXPECT_FALSE(object->IsDestroying());
        EXPECT_TRUE(PlayerController::IsJetActive());
      }
      if (!fatal) {
        // A second touch inside the shield the first one gave costs nothing.
        int health = PlayerController::playerHealth;
        // Skipped for a hazard that is already going. For one that stays, the shield raised by the
        // first touch must now absorb the second.
        if (!object->IsDestroying()) HazardOf(*object)->OnTriggerEnter(*jetCollider);
        if (heartLost) {
          EXPECT_EQ(PlayerController::playerHealth, health);
        }
      }
    }
}

TEST_F(HazardTest, TheRandomEnemyExplosionIsSmallAndAtDepth87) {
  StartRun();
  // Placed at z 12 so that the explosion's depth of 87 can't simply be the enemy's own.
  rt::GameObject* enemy = Spawn("@enemies/single_00", {-78, 4, 12});
  Frames(1);
  SetJet(3, false, false);
  enemy->GetComponent<RandomEnemyTranslate>()->OnTriggerEnter(*jetCollider);
  auto explosions = Named("enemy_explosion");
  // Only x and z are compared below; y is left out because the enemy may have moved during the
  // frame.
  ASSERT_EQ(explosions.size(), 1u);
  EXPECT_EQ(explosions[0]->transform().localScale().x, 0.5f);
  EXPECT_EQ(explosions[0]->transform().position().x, -78);
  EXPECT_EQ(explosions[0]->transform().position().z, 87);
}

TEST_F(HazardTest, FireballEndsTheLifeWhateverHeartsAndShieldButNotInTheGracePeriod) {
  struct Case {
    const char* name;
    int health;
    bool shield;
    bool revive;
    bool fatal;
  } cases[] = {
      {"full hearts", 3, false, false, true},
      {"full hearts and the shield", 3, true, false, true},
      {"the grace period after a continue", 0, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartRun();
    rt::GameObject* alerts = Spawn("@fireball/alert_fireball_manager", {0, 0, 0});
    // Starts the warnings, so that InstantiateAlert is pending before the touch. Without this the
    // check for stopped warnings would pass for no reason.
    alerts->GetComponent<AlertFireBallManager>()->InitAlertFireBallManager();
    rt::GameObject* ball = Spawn("@fireball/fireball", {-77.5f, 3.5f, 87});
    Frames(1);
    SetJet(c.health, c.shield, c.revive);
    ball->GetComponent<FireBallTranslate>()->OnTriggerEnter(*jetCollider);
    EXPECT_EQ(PlayerController::IsJetActive(), !c.fatal);
    EXPECT_FALSE(CameraShake::start) << "a fireball never shakes the camera";
    EXPECT_FALSE(ball->IsDestroying()) << "the fireball falls on";
    // Both outcomes matter: a fatal touch cancels the warnings, and a touch in the grace period
    // must leave them running.
    EXPECT_EQ(alerts->GetComponent<AlertFireBallManager>()->IsInvoking("InstantiateAlert"), !c.fatal)
        << "no more warnings after a fireball ended a life";
  }
}

TEST_F(HazardTest, EnemiesLeaveAtTheBottomWithoutExplosionAndAFormationWithItsLastEnemy) {
  StartRun();
  rt::GameObject* lower = rt::World::Current().CreateObject("lower_boundary_collider");
  lower->SetTag("lower_boundary_collider");
  auto* lowerCollider = lower->AddComponent<rt::BoxCollider>();

  rt::GameObject* single = Spawn("@enemies/single_00", {-77.5f, 0, 87});
  rt::GameObject* formation = Spawn("@formations/p1_line", {0, 0, 0});
  Frames(1);
  single->GetComponent<RandomEnemyTranslate>()->OnTriggerEnter(*lowerCollider);
  EXPECT_TRUE(single->IsDestroying());

  std::vector<rt::GameObject*> members;
  // The members are collected first, because the child list may change once enemies begin to go.
  for (rt::Transform* child : formation->transform().children()) members.push_back(&child->gameObject());
  ASSERT_EQ(members.size(), 5u);
  // Stops one short of the end, so the last enemy stays. Writing i + 1 < size avoids subtracting
  // from an unsigned size.
  for (size_t i = 0; i + 1 < members.size(); ++i)
    members[i]->GetComponent<RandomEnemyTranslate>()->OnTriggerEnter(*lowerCollider);
  // Objects marked for destruction go at the end of a frame, so the formation can notice its
  // losses only once frames have run.
  Frames(1);
  EXPECT_EQ(Alive("p1_line"), 1) << "one enemy is left";
  members.back()->GetComponent<RandomEnemyTranslate>()->OnTriggerEnter(*lowerCollider);
  Frames(1);
  EXPECT_EQ(Alive("p1_line"), 0) << "the parent goes with its last enemy";
  EXPECT_EQ(Alive("enemy_explosion"), 0);
}

TEST_F(HazardTest, StaticEnemyGoesOnlyStrictlyBelowMinusTwo) {
  struct Case {
    float y;
    bool goes;
  } cases[] = {{5, false}, {-2, false}, {-2.001f, true}};
  StartRun();
  // With time stopped an enemy can't drift over the limit, so -2 and -2.001 test the comparison
  // itself.
  rt::Time::timeScale = 0;  // hold them where they are put
  for (const Case& c : cases) {
    // A Ref reads as null once its object has gone, whereas a raw pointer would be left dangling
    // after the two frames.
    rt::Ref<rt::GameObject> enemy = Spawn("@enemies/single_01", {-77.5f, c.y, 87});
    Frames(2);
    EXPECT_EQ(enemy.Get() == nullptr, c.goes) << "y " << c.y;
    rt::Destroy(enemy.Get());
    Frames(1);
  }
}

// A refused write reports a message containing "read-only", and the second read shows that the
// value was not changed in spite of the message.
TEST_F(HazardTest, FixedSpeedsReadButRefuseWrites) {
  StartRun();
  struct Case {
    rt::Component* enemy;
    const char* field;
    double value;
  } cases[] = {
      {Make<BigEnemyMovement>("big"), "biggestEnemySpeed", 1},
      {Make<RandomEnemyTranslate>("random"), "enemySpeed", 6},
      {Make<StaticEnemy>("static"), "enemySpeed", 6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(*rt::ReadField(*c.enemy, c.field), c.value) << c.field;
    EXPECT_NE(rt::WriteField(*c.enemy, c.field, 2).find("read-only"), std::string::npos) << c.field;
    EXPECT_EQ(*rt::ReadField(*c.enemy, c.field), c.value) << c.field << " unchanged";
  }
}

}  // namespace
}  // namespace skybolt::test
