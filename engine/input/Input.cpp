/*
 * Static front for the current InputSystem, which holds all the state. With no system, key and
 * button queries answer false, vectors are zero and UseKey does nothing.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace rt {

namespace {
InputSystem* System() { return InputSystem::Current(); }
}  // namespace

bool Input::GetKeyDown(Key key) { return System() && System()->KeyDown(key); }
bool Input::GetKey(Key key) { return System() && System()->KeyHeld(key); }
bool Input::GetKeyUp(Key key) { return System() && System()->KeyUp(key); }
// Button 0 is the only one; other numbers answer false.
bool Input::GetMouseButtonDown(int button) { return button == 0 && System() && System()->PointerDown(); }
bool Input::GetMouseButton(int button) { return button == 0 && System() && System()->PointerHeld(); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && System() && System()->PointerUp(); }

void Input::UseKey(Key key) {
  if (System()) System()->UseKey(key);
}

Vec2 Input::SteerDirection() {
  if (!System()) return {};
  auto axis = [](bool negative, bool positive) {
    // Opposite keys held together cancel to 0.
    return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
  };
  Vec2 d = System()->Stick();
  d.x += axis(GetKey(Key::Left), GetKey(Key::Right));
  d.y += axis(GetKey(Key::Down), GetKey(Key::Up));
  float length = d.Length();
  // Right and Up give (1, 1), length 1.41, scaled to about (0.71, 0.71); a half-tilted stick stays
  // at 0.5.
  return length > 1 ? d * (1 / length) : d;
}

Vec3 Input::mousePosition() {
  if (!System()) return {};
  Vec2 p = System()->PointerPosition();
  return {p.x, p.y, 0};
}

}  // namespace rt
