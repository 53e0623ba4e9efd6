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

  void Reflect(Fields& fields) override;
};

}  // namespace rt
