// Fireball warnings: the timing, the place, one fireball at a time, and the
// gate that must not stay shut when a warned fireball never comes.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Time.h"
#include "game/enemies/AlertFireBallManager.h"
#include "tests/game/enemies/EnemiesFixture.h"

namespace skybolt::test {
namespace {

// Checks the chain from a timer to a warning to a fireball, and the static flag fireBallEnable
// that lets only one fireball be under way. A warning shuts the gate by setting the flag to false,
// and it opens again when the fireball is gone or will not be made. SetUp starts a run and spawns
// a manager, but the warning timer waits for InitAlertFireBallManager. Several tests call
// InstantiateAlert directly to skip the 25 s wait.
class AlertFireBallManagerTest : public EnemiesFixture {
 protected:
  void SetUp() override {
    EnemiesFixture::SetUp();
    StartRun();
    alerts = Spawn("@fireball/alert_fireball_manager", {0, 0, 0})->GetComponent<AlertFireBallManager>();
    Frames(1);
  }
  AlertFireBallManager* alerts = nullptr;
};

TEST_F(AlertFireBallManagerTest, FirstWarningAt25SecondsAndItsFireball2SecondsLaterAtTheSameX) {
  alerts->InitAlertFireBallManager();
  Seconds(24.9);
  EXPECT_EQ(Named("fireball_warning").size(), 0u);
  Seconds(0.2);
  auto warnings = Named("fireball_warning");
  ASSERT_EQ(warnings.size(), 1u);
  rt::Vec3 warning = warnings[0]->transform().position();
  EXPECT_GE(warning.x, -79.19f);
  EXPECT_LE(warning.x, -75.86f);
  EXPECT_EQ(warning.y, 19.6f);
  EXPECT_EQ(warning.z, 87);
  EXPECT_FALSE(AlertFireBallManager::fireBallEnable);
  // The warning came at 25 s, so its fireball is due at 27 s; the checks fall at 26.9 s and 27.1
  // s.
  Seconds(1.8);
  EXPECT_EQ(Named("fireball").size(), 0u);
  Seconds(0.2);
  auto balls = Named("fireball");
  ASSERT_EQ(balls.size(), 1u);
  EXPECT_EQ(balls[0]->transform().position().x, warning.x);
  EXPECT_LT(balls[0]->transform().position().y, 28.14f) << "falling";
}

TEST_F(AlertFireBallManagerTest, WarningWhileAFireballIsOnItsWayIsSkipped) {
  AlertFireBallManager::fireBallEnable = false;
  Call(*alerts, "InstantiateAlert");
  EXPECT_EQ(Named("fireball_warning").size(), 0u);
  EXPECT_FALSE(alerts->IsInvoking("StartFireBallInvoke")) << "skipped, not postponed";
}

TEST_F(AlertFireBallManagerTest, TheGateOpensWheneverTheWarnedFireballWillNotCome) {
  struct Case {
    const char* name;
    // Each action looks up alerts when it runs, not when the table is built, so it acts on the
    // manager of its own case.
    std::function<void()> after;
  } cases[] = {{"the fireball is destroyed",
                [this] {
                  Seconds(2.1);
                  for (rt::GameObject* ball : Named("fireball")) rt::Destroy(ball);
                  Frames(1);
                }},
               {"the jet is down when it falls due",
                [this] {
                  // The jet goes down inside the 2 s wait, so the fireball falls due but is not
                  // made, and the gate must open without one.
                  PlayerController::IsJetActive(false);
                  Seconds(2.1);
                  EXPECT_EQ(Named("fireball").size(), 0u);
                }},
               {"the pending fireball is cancelled", [this] { alerts->CancelTheAllInvoke(); }},
               {"the scene is left", [this] {
                  rt::Destroy(alerts->gameObject());
                  Frames(1);
                }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!alerts) {
      StartRun();
      alerts = Spawn("@fireball/alert_fireball_manager", {0, 0, 0})->GetComponent<AlertFireBallManager>();
      Frames(1);
    }
    Call(*alerts, "InstantiateAlert");
    // Makes sure the gate was shut first; otherwise the final check could pass with nothing having
    // opened it.
    ASSERT_FALSE(AlertFireBallManager::fireBallEnable);
    c.after();
    EXPECT_TRUE(AlertFireBallManager::fireBallEnable);
    // Makes the next case start a new run with its own manager. The last case destroys its
    // manager, so the pointer must not be used again.
    alerts = nullptr;
  }
}

TEST_F(AlertFireBallManagerTest, AFireballHitCancelsTheWarningsButKeepsTheGateShutWhileItFalls) {
  alerts->InitAlertFireBallManager();
  Call(*alerts, "InstantiateAlert");
  Seconds(2.1);
  ASSERT_EQ(Named("fireball").size(), 1u);
  // Cancelling before the fireball exists opens the gate, but here it is already falling, so only
  // its own end may do that.
  alerts->CancelTheAllInvoke();
  EXPECT_FALSE(AlertFireBallManager::fireBallEnable) << "that fireball still falls";
  EXPECT_FALSE(alerts->IsInvoking("InstantiateAlert"));
}

TEST_F(AlertFireBallManagerTest, PauseHoldsTheWarningTimerThePendingFireballAndTheFall) {
  alerts->InitAlertFireBallManager();
  Call(*alerts, "InstantiateAlert");
  Seconds(2.1);
  rt::GameObject* ball = Named("fireball").at(0);
  rt::Vec3 before = ball->transform().position();
  rt::Time::timeScale = 0;
  // Thirty seconds of frames would be enough for the 25 s warning if the timer ignored the time
  // scale.
  Seconds(30);
  EXPECT_EQ(ball->transform().position().y, before.y);
  // The warning raised by hand has to be gone by 2.1 s as well, since it would be counted here.
  EXPECT_EQ(Named("fireball_warning").size(), 0u) << "the 25 s timer held";
}

}  // namespace
}  // namespace skybolt::test
