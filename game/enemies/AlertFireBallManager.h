#pragma once
// AlertFireBallManager: on "alert_fireball_manager". From time to time it shows
// a warning near the top at a random x and, two seconds later, drops a fireball
// at the same x. A class-level gate keeps it to one fireball at a time.
#include "engine/core/Behaviour.h"
#include "engine/data/Template.h"

namespace skybolt {

class AlertFireBallManager : public rt::Behaviour {
 private:
  rt::Template fireBallAlert;
  rt::Template fireBallObject;
  float alertPosition = 0;  // world x of the current warning and its fireball

 public:
  static inline bool fireBallEnable = true;  // a new warning may be shown

  void Start() override;
  void OnDestroy() override;
  void Reflect(rt::Fields& fields) override;
  static void ReflectStatics(rt::Fields& fields);
  static void ResetStatics() { fireBallEnable = true; }

  // Starts (or restarts) the warnings from now.
  void InitAlertFireBallManager();
  void CancelTheAllInvoke();

 private:
  void InstantiateAlert();
  void StartFireBallInvoke();
  void InstantiateFireBall();
};

}  // namespace skybolt
