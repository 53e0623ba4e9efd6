/*
 * Deactivates the object it sits on when the click operation, registered by name, is invoked.
 */
#include "game/gameplay/CloseDialog.h"

#include "engine/data/Fields.h"

namespace skybolt {

void CloseDialog::CloseOnClick() { gameObject().SetActive(false); }

void CloseDialog::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Operation("CloseOnClick", &CloseDialog::CloseOnClick);
}

}  // namespace skybolt
