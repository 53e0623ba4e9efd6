#pragma once
// Raw input in the runtime's terms, queued by the window backend or the driver
// and handled at the start of the next frame, in order.
#include "engine/core/Math.h"

namespace rt {

// The keys by what they do; the window maps the keyboard and a game controller
// onto them. Back: Escape, the phone's back key, the controller's Back. The
// directions: arrows, WASD, the d-pad. Fire: Space, A. Shield: Shift, B.
// Pause: P, Start. Submit: Enter. Next and Previous: Tab and Shift+Tab.
enum class Key { Back, Escape = Back, Left, Right, Up, Down, Fire, Shield, Pause, Submit, Next, Previous };
inline constexpr int kKeyCount = 11;

struct InputEvent {
  enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Stick } type;
  Vec2 position{};  // logical pixels (pointer events); the stick's deflection, -1..1, y up (Stick)
  Key key = Key::Back;
};

// Fills the queue before input is handled each frame (the window's event pump).
class InputEventSource {
 public:
  virtual ~InputEventSource() = default;
  virtual void PumpEvents() = 0;
};

}  // namespace rt
