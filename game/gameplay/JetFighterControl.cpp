/*
 * Drags a widget by the difference between successive pointer positions. OnBeginDrag sets the
 * reference point, and OnDrag applies the move, then takes it back if a corner has left the
 * screen.
 */
#include "game/gameplay/JetFighterControl.h"

#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "engine/input/PointerEvent.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/PlayerController.h"

namespace skybolt {

void JetFighterControl::OnBeginDrag(const rt::PointerEvent& event) {
  rt::Log("Begin Drag");
  lastMousePosition = event.position;
}

void JetFighterControl::OnDrag(const rt::PointerEvent& event) {
  if (!PlayerController::IsJetActive() || !PlayerController::IsJetDrag()) return;
  rt::Vec3 remembered = transform().position();
  rt::Vec2 move = event.position - lastMousePosition;
  transform().SetPosition({remembered.x + move.x, remembered.y + move.y, remembered.z});
  const rt::RectTransform* rect = GetComponent<rt::RectTransform>();
  if (rect && !IsRectTransformInsideSreen(*rect)) transform().SetPosition(remembered);
  // Updated after a refused move too, so that movement is dropped and not added to the next one.
  // From 100 to 108 the widget moves 8 pixels or not at all.
  lastMousePosition = event.position;
}

void JetFighterControl::OnEndDrag(const rt::PointerEvent&) { rt::Log("End Drag"); }

bool JetFighterControl::IsRectTransformInsideSreen(const rt::RectTransform& rectTransform) const {
  rt::Vec3 corners[4];
  rectTransform.GetWorldCorners(corners);
  int visibleCorners = 0;
  for (const rt::Vec3& corner : corners) {
    // The far edges are exclusive: on a screen 1080 wide, x = 0 is inside and x = 1080 is outside.
    bool inside =
        corner.x >= 0 && corner.x < rt::Screen::width && corner.y >= 0 && corner.y < rt::Screen::height;
    if (inside) ++visibleCorners;
  }
  return visibleCorners == 4;
}

void JetFighterControl::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("lastMousePosition", lastMousePosition);
}

}  // namespace skybolt
