#pragma once
// CloseDialog: lets a notice dialog (no internet, no video, not enough coins,
// coins earned) be dismissed by its own close button; it hides the object it
// sits on and leaves whatever is underneath as it was.
#include "engine/core/Behaviour.h"

namespace skybolt {

class CloseDialog : public rt::Behaviour {
 public:
  void CloseOnClick();
  void Reflect(rt::Fields& fields) override;
};

}  // namespace skybolt
