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
  // The same over the world, against the widgets as the last call laid them
  // out: for more points in a row with nothing run in between.
  virtual GameObject* RaycastPointerAgain(Vec2 screen) = 0;
};

}  // namespace rt
