#pragma once
// Finds the widget under a screen point (implemented by the UI system). The
// input system asks it first; only when it finds nothing does a press go to
// the world.
#include "engine/core/Math.h"

namespace rt {

class GameObject;

class PointerRaycaster {
 public:
  virtual ~PointerRaycaster() = default;
  // The object that handles a press at `screen` (logical pixels), or nullptr.
  virtual GameObject* RaycastPointer(Vec2 screen) = 0;
};

}  // namespace rt
