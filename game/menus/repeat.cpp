/*
 * Pressing swaps the plain face for a glow enlarged to 1.2, and releasing swaps them back.
 */
#include "game/menus/repeat.h"

#include "engine/core/Transform.h"
#include "engine/data/Fields.h"

namespace skybolt {

bool repeat::OnPlayCube() const { return gameObject().name() == "PlayCube"; }

// Runs on whatever object holds the component; the name check guards just the two pointer
// handlers.
void repeat::Start() { SetActive(tempPlayGlow, false); }

void repeat::OnPointerDown(const rt::PointerEvent&) {
  if (!OnPlayCube()) return;
  SetActive(tempPlaymenu, false);
  SetActive(tempPlayGlow, true);
  if (rt::GameObject* glow = tempPlayGlow.Get()) glow->transform().SetLocalScale({1.2f, 1.2f, 1});
}

void repeat::OnPointerUp(const rt::PointerEvent&) {
  if (!OnPlayCube()) return;
  // The scale returns to 1 as the glow is hidden, so the enlargement lasts only for the press.
  if (rt::GameObject* glow = tempPlayGlow.Get()) glow->transform().SetLocalScale({1, 1, 1});
  SetActive(tempPlaymenu, true);
  SetActive(tempPlayGlow, false);
}

void repeat::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("tempPlaymenu", tempPlaymenu);
  f.Field("tempPlayGlow", tempPlayGlow);
}

}  // namespace skybolt
