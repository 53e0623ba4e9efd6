#pragma once
// RocketManager: the stored rocket stock, shown in the HUD's rocket text and
// written to the store after every change; the rocket button launches one
// rocket group at a time.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Template.h"

namespace skybolt {

class JetRun;

class RocketManager : public rt::Behaviour {
 public:
  rt::Ref<JetRun> gameContoller;  // the run's controller
  // Rocket group templates; a launch picks one of the first four at random.
  std::vector<rt::Template> rocketMissileTemplates;
  int rocketCounter = 0;  // rockets in stock
  // A rocket is in flight: a press meanwhile is lost, not queued.
  static inline bool isRocketMissileLaunched = false;

  static constexpr int kLaunchChoices = 4;
  static constexpr float kLaunchX = -77.5f;
  static constexpr float kLaunchY = 12;

  void Start() override;
  void Reflect(rt::Fields& fields) override;
  static void ReflectStatics(rt::Fields& fields);
  static void ResetStatics() { isRocketMissileLaunched = false; }

  void RocketMissileAttackOnClick();
  void IncrementInRocketMissile();

 private:
  void RocketInstantiate();
  void InitScript();
  void SetTextValue();
  int GetRocketCounterValue();
  void SaveRocketCounterToPrefs();
};

}  // namespace skybolt
