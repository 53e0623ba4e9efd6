/*
 * Turns SDL controller events into input events passed to the sink at once. Pads are opened and
 * closed as they come and go, and each remembers the keys it holds, so that every KeyUp it sends
 * matches an earlier KeyDown. The stick is one value shared by all pads.
 */
#include "engine/input/Gamepads.h"

#include <algorithm>

#include "engine/input/KeyBindings.h"

namespace rt {

Gamepads::~Gamepads() {
  for (Pad& p : pads_) SDL_GameControllerClose(p.controller);
}

float Gamepads::StickValue(Sint16 raw) {
  // The raw range is lopsided: -32768 / 32767 falls just below -1, hence the clamp.
  const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
  // Values past the dead zone are not rescaled: 6000 (about 0.18) gives 0, while 8000 gives about
  // 0.24.
  return (v > -kStickDeadZone && v < kStickDeadZone) ? 0 : v;
}

bool Gamepads::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      OnAdded(e.cdevice.which);  // a device index
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      OnRemoved(e.cdevice.which);  // an instance id
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      OnButton(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      OnAxis(e.caxis.axis, e.caxis.value);
      return true;
    default:
      return false;
  }
}

Gamepads::Pad* Gamepads::Find(SDL_JoystickID id) {
  for (Pad& p : pads_)
    if (p.id == id) return &p;
  return nullptr;
}

void Gamepads::OnAdded(int deviceIndex) {
  // SDL also announces the controllers already plugged in at start.
  if (Find(SDL_JoystickGetDeviceInstanceID(deviceIndex))) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) return;
  // Stores the instance id, since button and removal events carry that and not the device index.
  pads_.push_back({controller, SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)), {}});
}

void Gamepads::OnRemoved(SDL_JoystickID id) {
  Pad* pad = Find(id);
  if (!pad) return;
  // The keys must go up before the erase, which destroys the held list and invalidates `pad`.
  for (Key k : pad->held) sink_({InputEvent::Type::KeyUp, {}, k});
  SDL_GameControllerClose(pad->controller);
  pads_.erase(pads_.begin() + (pad - pads_.data()));
  stick_ = {};
  sink_({InputEvent::Type::Stick, stick_});
}

void Gamepads::OnButton(SDL_JoystickID id, int button, bool down) {
  Key key;
  Pad* pad = Find(id);
  if (!pad || !KeyForControllerButton(button, key)) return;
  auto held = std::find(pad->held.begin(), pad->held.end(), key);
  // Skipping repeats matters because InputSystem counts presses per key: two KeyDowns would need
  // two KeyUps.
  if (down == (held != pad->held.end())) return;  // a repeat, or a release of a press never seen
  if (down)
    pad->held.push_back(key);
  else
    pad->held.erase(held);
  sink_({down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, {}, key});
}

void Gamepads::OnAxis(int axis, Sint16 value) {
  // An event carries one axis; the other keeps its last value, so the sink gets the whole vector.
  if (axis == SDL_CONTROLLER_AXIS_LEFTX) stick_.x = StickValue(value);
  if (axis == SDL_CONTROLLER_AXIS_LEFTY) stick_.y = -StickValue(value);  // SDL's y is down
  if (axis == SDL_CONTROLLER_AXIS_LEFTX || axis == SDL_CONTROLLER_AXIS_LEFTY)
    sink_({InputEvent::Type::Stick, stick_});
}

}  // namespace rt
