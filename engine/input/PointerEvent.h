#pragma once
// What a pointer handler is told: positions are logical screen pixels (1080 x
// 1920, origin top-left, y down).
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rt {

struct PointerEvent {
  Vec2 position;       // where the pointer is now
  Vec2 delta;          // movement since the previous pointer event
  Vec2 pressPosition;  // where the press began
  int pointerId = 0;   // the one finger (mouse or touch)
  bool dragging = false;
  Ref<GameObject> pointerPress;  // the object that got the press
};

}  // namespace rt
