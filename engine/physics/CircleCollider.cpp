/*
 * Places a circle at the transformed centre and never stretches it into an ellipse.
 */
#include "engine/physics/CircleCollider.h"

#include <algorithm>

#include "engine/data/Fields.h"

namespace rt {

Shape2D CircleCollider::ComputeShape(const Mat4& m) const {
  Vec2 c = center == Vec3{} ? Vec2{m.m[12], m.m[13]} : m.MultiplyPoint(center).xy();
  // Column lengths ignore rotation and mirroring; lengths 2 and 3 with radius 0.5 give 1.5.
  float sx = Vec3{m.m[0], m.m[1], m.m[2]}.Length();
  float sy = Vec3{m.m[4], m.m[5], m.m[6]}.Length();
  return Shape2D::Circle(c, radius * std::max(sx, sy));
}

void CircleCollider::Reflect(Fields& fields) {
  Collider::Reflect(fields);
  fields.Field("radius", radius);
}

}  // namespace rt
