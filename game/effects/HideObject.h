#pragma once
// HideObject: hides its object a fixed time after every showing, for short
// notices and flashes. A pending hide is never cancelled: timed calls outlive
// deactivation, so one scheduled before an early hide still runs, and if the
// object was shown again meanwhile it hides it at the earlier time.
#include "engine/core/Behaviour.h"

namespace skybolt {

class HideObject : public rt::Behaviour {
 public:
  float delayToHide = 0;  // seconds after each enabling

  void OnEnable() override;
  void Reflect(rt::Fields& fields) override;

 private:
  void HideTheObject();
};

}  // namespace skybolt
