#pragma once
// ExitDialog: the quit dialog of the main menu, opened by the device's back key.
// Only its confirm control quits; its cancel control hides it again.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace skybolt {

class ExitDialog : public rt::Behaviour {
 public:
  rt::Ref<rt::GameObject> exitDialog;

  void Start() override;
  void Update() override;
  void Reflect(rt::Fields& fields) override;

  void QuitTheGameNow();

 private:
  void EnableExitDialog();
  void DisableExitDialog();
};

}  // namespace skybolt
