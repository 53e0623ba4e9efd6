/*
 * Shows one animation on enabling and swaps it for the other by a delayed call.
 */
#include "game/menus/MainMenuAnim.h"

#include "engine/data/Fields.h"

namespace skybolt {

namespace {
constexpr float kSecondAfter = 2;
}  // namespace

void MainMenuAnim::OnEnable() {
  SetActive(firstAnimation, true);
  SetActive(secondAnimation, false);
  Invoke("Active2ndAnimation", kSecondAfter);
}

void MainMenuAnim::Active2ndAnimation() {
  SetActive(firstAnimation, false);
  SetActive(secondAnimation, true);
}

void MainMenuAnim::OnDisable() {
  SetActive(firstAnimation, false);
  SetActive(secondAnimation, false);
  // Drops a swap still pending when the page closes within the two seconds, so it cannot undo the
  // switching off above.
  CancelInvoke("Active2ndAnimation");
}

void MainMenuAnim::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("firstAnimation", firstAnimation);
  f.Field("secondAnimation", secondAnimation);
  f.Operation("Active2ndAnimation", &MainMenuAnim::Active2ndAnimation);
}

}  // namespace skybolt
