#pragma once
// An axis-aligned rectangle: x, y is the corner with the smallest coordinates.
#include "engine/core/Math.h"

namespace rt {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Vec2 min() const { return {x, y}; }
  constexpr Vec2 max() const { return {x + width, y + height}; }
  constexpr Vec2 size() const { return {width, height}; }
  constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
  constexpr bool Contains(Vec2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  constexpr bool operator==(const Rect&) const = default;
};

// Distances in from each edge of a rectangle (a safe area's, a margin's).
struct EdgeInsets {
  float top = 0, right = 0, bottom = 0, left = 0;
  constexpr bool IsZero() const { return top == 0 && right == 0 && bottom == 0 && left == 0; }
  constexpr bool operator==(const EdgeInsets&) const = default;
};

}  // namespace rt
