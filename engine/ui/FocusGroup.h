#pragma once
// FocusGroup: marks a screen or a dialog whose buttons the keys and a game
// controller can work (see FocusNavigator). Buttons outside every enabled group
// never take focus, so a run's own buttons stay with the finger and the keys
// keep steering the jet.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace rt {

class FocusGroup : public Behaviour {
 public:
  // The button focused when focus comes into this group; unset: the first button
  // in reading order. A dialog that asks to confirm something risky names its
  // safe answer here.
  Ref<GameObject> firstSelected;

  void OnEnable() override { ++enabledCount_; }
  void OnDisable() override { --enabledCount_; }
  void Reflect(Fields& fields) override;

  // How many groups are enabled and active: none in a run being played, so the
  // keys go straight to the game there without looking at any button.
  static int EnabledCount() { return enabledCount_; }
  static void ResetStatics() { enabledCount_ = 0; }

 private:
  static inline int enabledCount_ = 0;
};

}  // namespace rt
