#include "game/gameplay/JetFighterDragControl.h"

#include <algorithm>

#include "engine/data/Fields.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvent.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/core/Constants.h"
#include "game/gameplay/JetReach.h"

namespace skybolt {

// On waking rather than at the first frame: the jet wakes when the run shows
// it, so a pause in the frame before its first update is not undone.
void JetFighterDragControl::Awake() {
  dragging = false;
  isJetDrag = true;
}

void JetFighterDragControl::OnPointerDown(const rt::PointerEvent&) {
  rt::Camera* camera = mainCamera.Get();
  if (!isJetDrag || !camera) return;
  distance = (transform().position() - camera->transform().position()).Length();
  dragging = true;
  startDistance = transform().position() - PointUnderFinger();
}

void JetFighterDragControl::OnPointerUp(const rt::PointerEvent&) { dragging = false; }

// A hidden jet (the continue offer) is not told when the finger lifts; without
// letting go here it would follow the pointer unpressed once it is back.
void JetFighterDragControl::OnDisable() { dragging = false; }

void JetFighterDragControl::Update() {
  if (!isJetDrag || !dragging || !mainCamera) return;
  rt::Vec3 point = PointUnderFinger();
  const rt::Vec3 wanted{point.x + startDistance.x, point.y + startDistance.y, Constants::Z_AxisValue};
  transform().SetPosition(JetReach::Limit(transform().position(), wanted, *mainCamera));
}

rt::Vec3 JetFighterDragControl::PointUnderFinger() const {
  // A finger beyond the logical screen (a letterbox bar, or outside the window
  // while the mouse is captured) steers as if at the screen's edge, so the jet
  // stays within its grab offset of the visible playfield.
  rt::Vec3 finger = rt::Input::mousePosition();
  finger.x = std::clamp(finger.x, 0.0f, static_cast<float>(rt::Screen::width));
  finger.y = std::clamp(finger.y, 0.0f, static_cast<float>(rt::Screen::height));
  return mainCamera->ScreenPointToRay(finger).GetPoint(distance);
}

void JetFighterDragControl::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("dragging", dragging);
  f.Field("distance", distance);
  f.Field("startDistance", startDistance);
  f.Field("mainCamera", mainCamera);
}

void JetFighterDragControl::ReflectStatics(rt::Fields& f) { f.Field("isJetDrag", isJetDrag); }

}  // namespace skybolt
