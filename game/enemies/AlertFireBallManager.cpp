#include "game/enemies/AlertFireBallManager.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "game/core/Constants.h"
#include "game/enemies/GameplayTutorial.h"
#include "game/jet/JetFighter.h"
#include "game/jet/JetState.h"

namespace skybolt {

namespace {
// Where the warning and its fireball appear, in world units: the fireball falls
// at a random x of the jet's band, from above the screen past the warning sign.
constexpr float kLaneLeftX = -79.19f;
constexpr float kLaneRightX = -75.86f;
constexpr float kAlertY = 19.6f;  // near the top of the screen
constexpr float kFireBallY = 28.14f;
// When, in seconds.
constexpr float kFirstAlertAfter = 25;
constexpr float kAlertIntervalMin = 5;  // the interval is drawn once, and kept for the run
constexpr float kAlertIntervalMax = 10;
constexpr float kFireBallAfterAlert = 2;
}  // namespace

void AlertFireBallManager::Start() {
  // The gate is class-level: a warning of an earlier run whose fireball never
  // came must not keep fireballs off in this one.
  fireBallEnable = true;
  if (GameplayTutorialShown()) InitAlertFireBallManager();
}

void AlertFireBallManager::OnDestroy() {
  // Leaving the scene between a warning and its fireball: that fireball will
  // never come, so nothing else would open the gate.
  if (IsInvoking("StartFireBallInvoke")) fireBallEnable = true;
}

void AlertFireBallManager::InitAlertFireBallManager() {
  CancelInvoke("InstantiateAlert");  // a second start restarts instead of doubling
  InvokeRepeating("InstantiateAlert", kFirstAlertAfter,
                  rt::Random::Range(kAlertIntervalMin, kAlertIntervalMax));
}

void AlertFireBallManager::CancelTheAllInvoke() {
  // A cancelled fireball will not come to open the gate itself.
  if (IsInvoking("StartFireBallInvoke")) fireBallEnable = true;
  CancelInvoke("InstantiateAlert");
  CancelInvoke("StartFireBallInvoke");
}

void AlertFireBallManager::InstantiateAlert() {
  if (!JetState::active) return;
  if (!fireBallEnable) return;
  fireBallEnable = false;
  alertPosition = rt::Random::Range(kLaneLeftX, kLaneRightX);
  rt::Instantiate(fireBallAlert, {alertPosition, kAlertY, Constants::Z_AxisValue});
  Invoke("StartFireBallInvoke", kFireBallAfterAlert);
}

void AlertFireBallManager::StartFireBallInvoke() { InstantiateFireBall(); }

void AlertFireBallManager::InstantiateFireBall() {
  if (JetState::active) {
    rt::Instantiate(fireBallObject, {alertPosition, kFireBallY, Constants::Z_AxisValue});
  } else {
    fireBallEnable = true;  // the warned fireball will not come: let the next warning through
  }
}

void AlertFireBallManager::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("fireBallAlert", fireBallAlert);
  f.Field("fireBallObject", fireBallObject);
  f.Field("alertPosition", alertPosition);
  f.Operation("InitAlertFireBallManager", &AlertFireBallManager::InitAlertFireBallManager);
  f.Operation("CancelTheAllInvoke", &AlertFireBallManager::CancelTheAllInvoke);
  f.Operation("InstantiateAlert", &AlertFireBallManager::InstantiateAlert);
  f.Operation("StartFireBallInvoke", &AlertFireBallManager::StartFireBallInvoke);
}

void AlertFireBallManager::ReflectStatics(rt::Fields& f) { f.Field("fireBallEnable", fireBallEnable); }

}  // namespace skybolt
