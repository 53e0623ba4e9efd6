#pragma once
// What a 2D ray cast found. Valid only until the frame moves on: keep a Ref to the
// collider, not the pointer, if it must outlive the call.
#include "engine/core/Math.h"

namespace rt {

class Collider;

struct RaycastHit2D {
  Collider* collider = nullptr;
  Vec2 point;
  Vec2 normal;
  float distance = 0;
  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace rt
