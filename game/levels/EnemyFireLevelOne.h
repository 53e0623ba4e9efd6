#pragma once
// EnemyFireLevelOne: a level-mode enemy shot. It flies down its own axis and
// hurts the jet: a heart while any is left, a shake on the shield, and with no
// heart left it ends the run at once, without the continue offer and even in
// the grace period after a continue. Shots are pooled bullets: their lifetime
// or the boss's completion takes them off the screen.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace skybolt {

class JetFighter;

class EnemyFireLevelOne : public rt::Behaviour {
 private:
  rt::Ref<rt::Transform> targetTransform;  // the jet when the shot started; not used for aiming
  int fireSpeed = 0;
  rt::Ref<JetFighter> playerController;

 public:
  void Start() override;
  void Update() override;
  void OnTriggerEnter(rt::Collider& other) override;
  void Reflect(rt::Fields& fields) override;

 private:
  void JetTriggered(rt::GameObject& jet);
  // The run ends here without the jet's own ending: switch the jet off and stop
  // the gun as its destruction does, so nothing counts or fires behind the dialog.
  static void StopTheJet();
};

}  // namespace skybolt
