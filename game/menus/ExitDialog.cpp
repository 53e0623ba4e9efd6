#include "game/menus/ExitDialog.h"

#include "engine/data/Fields.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"

namespace skybolt {

void ExitDialog::Start() { DisableExitDialog(); }

void ExitDialog::Update() {
  // The key only opens: pressed again, it leaves an open dialog open.
  if (rt::Input::GetKeyDown(rt::Key::Back)) EnableExitDialog();
}

void ExitDialog::QuitTheGameNow() { rt::Device::Quit(); }

void ExitDialog::EnableExitDialog() { SetActive(exitDialog, true); }

void ExitDialog::DisableExitDialog() { SetActive(exitDialog, false); }

void ExitDialog::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("exitDialog", exitDialog);
  f.Operation("QuitTheGameNow", &ExitDialog::QuitTheGameNow);
  // The cancel control of the dialog is bound to this in the scene data.
  f.Operation("DisableExitDialog", &ExitDialog::DisableExitDialog);
  f.Operation("EnableExitDialog", &ExitDialog::EnableExitDialog);
}

}  // namespace skybolt
