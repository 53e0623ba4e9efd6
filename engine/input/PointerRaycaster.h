#pragma once
// Finds the widget under a screen point (implemented by the UI system). The
// input system asks for widgets over the world first, then the world's
// colliders, then widgets behind the world.
#include "engine/core/Math.h"

namespace rt {

class GameObject;

class PointerRaycaster {
 public:
  virtual ~PointerRaycaster() = default;
  // The object that handles a press at `screen` (logical pixels), or nullptr.
  virtual GameObject* RaycastPointer(Vec2 screen, bool behindWorld) = 0;
};

}  // namespace rt
