/*
 * Projects the box onto the x-y plane: a plain rectangle when unturned, otherwise a shape from
 * three projected half axes.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/data/Fields.h"

namespace rt {

Shape2D BoxCollider::ComputeShape(const Mat4& m) const {
  Vec2 c = center == Vec3{} ? Vec2{m.m[12], m.m[13]} : m.MultiplyPoint(center).xy();
  // Local z adds nothing to x-y here, so size.z drops out.
  if (m.m[1] == 0 && m.m[4] == 0 && m.m[8] == 0 && m.m[9] == 0) {
    // Unturned (the usual case): the box is its own bounds.
    Vec2 half{std::fabs(m.m[0] * size.x) * 0.5f, std::fabs(m.m[5] * size.y) * 0.5f};
    return Shape2D::Rect(c, half);
  }
  Vec2 halfAxes[3] = {Vec2{m.m[0], m.m[1]} * (size.x * 0.5f), Vec2{m.m[4], m.m[5]} * (size.y * 0.5f),
                      Vec2{m.m[8], m.m[9]} * (size.z * 0.5f)};
  return Shape2D::Box(c, halfAxes, 3);
}

void BoxCollider::Reflect(Fields& fields) {
  Collider::Reflect(fields);
  fields.Field("size", size);
}

}  // namespace rt
