#pragma once
// Raw input in the runtime's terms, queued by the window backend or the driver
// and handled at the start of the next frame, in order.
#include "engine/core/Math.h"

namespace rt {

enum class Key { Back, Escape = Back };

struct InputEvent {
  enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp } type;
  Vec2 position{};  // logical pixels, pointer events
  Key key = Key::Back;
};

// Fills the queue before input is handled each frame (the window's event pump).
class InputEventSource {
 public:
  virtual ~InputEventSource() = default;
  virtual void PumpEvents() = 0;
};

}  // namespace rt
