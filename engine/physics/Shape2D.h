#pragma once
// A collision volume flattened onto the x-y plane, in world units: a circle or a
// small convex polygon (the shadow of a scaled, rotated box). Contacts, ray casts
// and point picks all test these shapes.
#include <cstdint>

#include "engine/core/Math.h"

namespace rt {

struct Aabb2D {
  Vec2 min, max;
  bool Overlaps(const Aabb2D& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
};

struct Shape2D {
  static constexpr int kMaxVertices = 6;  // a box seen from any angle has at most six corners
  enum class Kind : uint8_t { Circle, Polygon };

  Kind kind = Kind::Circle;
  uint8_t count = 0;         // polygon vertices, counter-clockwise
  bool axisAligned = false;  // a polygon that equals its bounds: the common unturned box
  float radius = 0;          // circle
  Vec2 center;               // circle centre, or the polygon's centre
  Vec2 vertices[kMaxVertices];
  Aabb2D bounds;

  static Shape2D Circle(Vec2 center, float radius);
  // The set center + sum(t_i * halfAxes[i]), t_i in [-1, 1]: a box projected onto
  // the plane. Axes shorter than a micron are dropped.
  static Shape2D Box(Vec2 center, const Vec2* halfAxes, int axisCount);
  // An axis-aligned box; the same shape Box() gives for axes along x and y.
  static Shape2D Rect(Vec2 center, Vec2 halfSize);

  bool Contains(Vec2 point) const;
  // Distance along the unit `direction` where the ray enters the shape, if it does
  // within maxDistance. A ray that starts inside hits at 0 with normal -direction.
  bool RayCast(Vec2 origin, Vec2 direction, float maxDistance, float& distance, Vec2& normal) const;
};

// Overlap of shapes whose bounds meet, one of them a turned box or a circle
// against a box; Overlap's rest.
bool OverlapWithPolygon(const Shape2D& a, const Shape2D& b);

// A circle against an unturned box: the box's nearest point.
inline bool CircleMeetsBox(Vec2 c, float radius, const Aabb2D& box) {
  const Vec2 nearest{Clamp(c.x, box.min.x, box.max.x), Clamp(c.y, box.min.y, box.max.y)};
  return (nearest - c).LengthSquared() <= radius * radius;
}

// A circle against a box that equals its bounds.
inline bool CircleMeetsAlignedBox(const Shape2D& circle, const Shape2D& box) {
  return CircleMeetsBox(circle.center, circle.radius, box.bounds);
}

// Exact overlap test; shapes that just touch overlap. Circles and unturned
// boxes are met here, inline: a crowded step meets thousands of them.
inline bool Overlap(const Shape2D& a, const Shape2D& b) {
  using Kind = Shape2D::Kind;
  if (!a.bounds.Overlaps(b.bounds)) return false;
  if (a.kind == Kind::Circle && b.kind == Kind::Circle) {
    const float r = a.radius + b.radius;
    return (a.center - b.center).LengthSquared() <= r * r;
  }
  if (a.axisAligned && b.axisAligned) return true;  // boxes that equal their bounds, which meet
  if (a.kind == Kind::Circle && b.axisAligned) return CircleMeetsAlignedBox(a, b);
  if (b.kind == Kind::Circle && a.axisAligned) return CircleMeetsAlignedBox(b, a);
  return OverlapWithPolygon(a, b);
}

}  // namespace rt
