/*
 * Turns finger moves into queued pointer events, while position_, down_ and tapping_ keep the
 * state between calls. A tap spans two calls: Tap presses, and the next Step lifts.
 */
#include "game/autopilot/AutopilotFinger.h"

#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"

namespace skybolt {

namespace {
void Send(rt::InputEvent::Type type, rt::Vec2 at) {
  if (rt::InputSystem* input = rt::InputSystem::Current()) input->Enqueue({type, at});
}
}  // namespace

void AutopilotFinger::Press(rt::Vec2 screen) {
  position_ = screen;
  down_ = true;
  Send(rt::InputEvent::Type::PointerDown, screen);
}

void AutopilotFinger::MoveTo(rt::Vec2 screen) {
  // A repeated place queues nothing.
  if (screen == position_) return;
  position_ = screen;
  Send(rt::InputEvent::Type::PointerMove, screen);
}

void AutopilotFinger::Lift() {
  if (!down_) return;
  down_ = false;
  tapping_ = false;
  // Lift takes no place, so the release goes out at the last one stored.
  Send(rt::InputEvent::Type::PointerUp, position_);
}

void AutopilotFinger::Tap(rt::Vec2 screen) {
  if (down_) return Lift();
  Press(screen);
  tapping_ = true;
}

void AutopilotFinger::Step() {
  if (tapping_) Lift();
}

}  // namespace skybolt
