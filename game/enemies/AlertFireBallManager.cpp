#include "game/enemies/AlertFireBallManager.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "game/core/Constants.h"
#include "game/enemies/GameplayTutorial.h"
#include "game/jet/JetFighter.h"
#include "game/jet/JetState.h"

namespace skybolt {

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
  InvokeRepeating("InstantiateAlert", 25, rt::Random::Range(5.0f, 10.0f));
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
  alertPosition = rt::Random::Range(-79.19f, -75.86f);
  rt::Instantiate(fireBallAlert, {alertPosition, 19.6f, Constants::Z_AxisValue});
  Invoke("StartFireBallInvoke", 2);
}

void AlertFireBallManager::StartFireBallInvoke() { InstantiateFireBall(); }

void AlertFireBallManager::InstantiateFireBall() {
  if (JetState::active) {
    rt::Instantiate(fireBallObject, {alertPosition, 28.14f, Constants::Z_AxisValue});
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
