/*
 * Builds flat collision shapes and answers exact questions about them: overlap, containment and
 * ray entry. The builders store polygon corners counter-clockwise, and Contains and RayCast rely
 * on that winding to tell inside from outside. OverlapWithPolygon takes shapes whose bounds
 * already meet and picks a nearest-edge test when a circle is involved, a separating-axis test
 * otherwise. Touching counts as overlap.
 */
#include "engine/physics/Shape2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rt {
namespace {

// Also the tolerance for a point lying on a box flattened to a segment.
constexpr float kMinAxis = 1e-6f;

Vec2 Perp(Vec2 v) { return {-v.y, v.x}; }

// The axis need not be unit length: both polygons are projected on the same one, so their
// intervals scale alike. Needs at least one vertex.
void ProjectPolygon(const Shape2D& s, Vec2 axis, float& lo, float& hi) {
  lo = hi = Dot(s.vertices[0], axis);
  for (int i = 1; i < s.count; ++i) {
    float d = Dot(s.vertices[i], axis);
    lo = std::min(lo, d);
    hi = std::max(hi, d);
  }
}

// True when one of `s`'s edge normals separates the two polygons.
bool HasSeparatingEdge(const Shape2D& s, const Shape2D& other) {
  for (int i = 0; i < s.count; ++i) {
    Vec2 edge = s.vertices[(i + 1) % s.count] - s.vertices[i];
    if (edge.LengthSquared() < kMinAxis * kMinAxis) continue;
    Vec2 axis = Perp(edge);
    float aLo, aHi, bLo, bHi;
    ProjectPolygon(s, axis, aLo, aHi);
    ProjectPolygon(other, axis, bLo, bHi);
    // Strict comparisons, so intervals that share an end point do not separate the shapes.
    if (aHi < bLo || bHi < aLo) return true;
  }
  return false;
}

bool PolygonPolygon(const Shape2D& a, const Shape2D& b) {
  if (a.axisAligned && b.axisAligned) return true;  // their bounds already overlap
  if (a.count == 1 && b.count == 1) return a.vertices[0] == b.vertices[0];
  // Both calls are needed: a gap may show only along a normal of one of the two polygons.
  return !HasSeparatingEdge(a, b) && !HasSeparatingEdge(b, a);
}

float SegmentDistanceSquared(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float len2 = ab.LengthSquared();
  // Clamping keeps the nearest point on the segment: for a (0,0), b (4,0), p (6,1), t is 24/16,
  // cut to 1, and the result is 5. A zero-length segment uses a and avoids the division.
  float t = len2 > 0 ? Clamp01(Dot(p - a, ab) / len2) : 0.0f;
  return (a + ab * t - p).LengthSquared();
}

bool CirclePolygon(const Shape2D& circle, const Shape2D& poly) {
  if (poly.axisAligned) return CircleMeetsAlignedBox(circle, poly);
  // A centre deep inside a large polygon can be farther than the radius from every edge, so the
  // edge loop alone would miss it.
  if (poly.Contains(circle.center)) return true;
  float r2 = circle.radius * circle.radius;
  for (int i = 0; i < poly.count; ++i)
    if (SegmentDistanceSquared(circle.center, poly.vertices[i], poly.vertices[(i + 1) % poly.count]) <= r2)
      return true;
  return false;
}

}  // namespace

Shape2D Shape2D::Circle(Vec2 center, float radius) {
  Shape2D s;
  s.kind = Kind::Circle;
  s.center = center;
  // A negative radius would turn the bounds inside out.
  s.radius = std::fabs(radius);
  s.bounds = {{center.x - s.radius, center.y - s.radius}, {center.x + s.radius, center.y + s.radius}};
  return s;
}

Shape2D Shape2D::Box(Vec2 center, const Vec2* halfAxes, int axisCount) {
  // Walk the zonotope's boundary: from the corner with every t_i = -1, add each
  // axis twice in order of angle, then subtract them in the same order.
  Vec2 axes[3];
  int n = 0;
  for (int i = 0; i < axisCount && n < 3; ++i) {
    Vec2 g = halfAxes[i];
    if (g.LengthSquared() < kMinAxis * kMinAxis) continue;
    // Flipping an axis leaves the set unchanged, since t_i runs both ways, and the sort below
    // needs every angle in [0, 180) degrees.
    if (g.y < 0 || (g.y == 0 && g.x < 0)) g = -g;
    axes[n++] = g;
  }
  bool aligned = true;
  for (int i = 0; i < n; ++i) aligned = aligned && (axes[i].x == 0 || axes[i].y == 0);
  // All axes point into the upper half-plane, where a turn to the left means a larger angle.
  std::sort(axes, axes + n, [](Vec2 a, Vec2 b) { return Cross(a, b) > 0; });

  Shape2D s;
  s.kind = Kind::Polygon;
  s.axisAligned = aligned;
  s.center = center;
  Vec2 p = center;
  for (int i = 0; i < n; ++i) p -= axes[i];
  s.vertices[s.count++] = p;
  // One step short of the full circuit, which would repeat the first corner. Axes (2,0) and (0,1)
  // about the origin give (-2,-1), (2,-1), (2,1), (-2,1). With no axes left the shape stays a
  // single point.
  for (int i = 0; i < 2 * n - 1; ++i) {
    Vec2 g = i < n ? axes[i] : -axes[i - n];
    p += g * 2.0f;
    s.vertices[s.count++] = p;
  }
  s.bounds = {s.vertices[0], s.vertices[0]};
  for (int i = 1; i < s.count; ++i) {
    s.bounds.min = {std::min(s.bounds.min.x, s.vertices[i].x), std::min(s.bounds.min.y, s.vertices[i].y)};
    s.bounds.max = {std::max(s.bounds.max.x, s.vertices[i].x), std::max(s.bounds.max.y, s.vertices[i].y)};
  }
  return s;
}

Shape2D Shape2D::Rect(Vec2 center, Vec2 half) {
  // Negative half sizes come here too, and Box flips them, so the winding holds.
  if (half.x < kMinAxis || half.y < kMinAxis) {
    Vec2 axes[2] = {{half.x, 0}, {0, half.y}};
    return Box(center, axes, 2);
  }
  Shape2D s;
  s.kind = Kind::Polygon;
  s.axisAligned = true;
  s.center = center;
  s.count = 4;
  s.vertices[0] = center - half;
  s.vertices[1] = {center.x + half.x, center.y - half.y};
  s.vertices[2] = center + half;
  s.vertices[3] = {center.x - half.x, center.y + half.y};
  s.bounds = {s.vertices[0], s.vertices[2]};
  return s;
}

bool Shape2D::Contains(Vec2 point) const {
  if (kind == Kind::Circle) return (point - center).LengthSquared() <= radius * radius;
  if (count < 3) {
    if (count == 1) return point == vertices[0];
    return SegmentDistanceSquared(point, vertices[0], vertices[1]) <= kMinAxis * kMinAxis;
  }
  // A negative cross product puts the point to the right of an edge, which is outside; zero is on
  // the edge's line and passes.
  for (int i = 0; i < count; ++i)
    if (Cross(vertices[(i + 1) % count] - vertices[i], point - vertices[i]) < 0) return false;
  return true;
}

bool Shape2D::RayCast(Vec2 origin, Vec2 direction, float maxDistance, float& distance, Vec2& normal) const {
  if (Contains(origin)) {
    distance = 0;
    normal = -direction;
    return true;
  }
  if (kind == Kind::Circle) {
    Vec2 m = origin - center;
    float b = Dot(m, direction);
    float c = m.LengthSquared() - radius * radius;
    // Solves t*t + 2bt + c = 0, which holds only for a unit direction. From (-3,0) along +x at a
    // unit circle on the origin, b is -3, c is 8, disc is 1 and t is 2.
    float disc = b * b - c;
    if (b > 0 || disc < 0) return false;
    float t = -b - std::sqrt(disc);
    if (t > maxDistance) return false;
    distance = t;
    normal = (origin + direction * t - center).Normalized();
    return true;
  }
  if (count < 3) return false;  // a flattened box has no area to hit
  // Clip the ray against each edge's half-plane; the entry is the last crossing in.
  float enter = 0, exit = maxDistance;
  Vec2 enterNormal;
  for (int i = 0; i < count; ++i) {
    Vec2 a = vertices[i];
    Vec2 edge = vertices[(i + 1) % count] - a;
    Vec2 outward = Vec2{edge.y, -edge.x}.Normalized();
    float dist = Dot(a - origin, outward);  // > 0: origin on the inside of this edge
    float rate = Dot(direction, outward);
    // Parallel to this edge, the ray can never cross it, so an origin outside it means a miss.
    if (rate == 0) {
      if (dist < 0) return false;
      continue;
    }
    float t = dist / rate;
    if (rate < 0) {
      if (t > enter) {
        enter = t;
        enterNormal = outward;
      }
    } else if (t < exit) {
      exit = t;
    }
    // Leaving one half-plane before entering another is a miss; as exit starts at maxDistance, so
    // is an entry beyond reach.
    if (enter > exit) return false;
  }
  distance = enter;
  normal = enterNormal;
  return true;
}

// Overlap settles two circles before calling here; CirclePolygon would find no edges on a second
// circle.
bool OverlapWithPolygon(const Shape2D& a, const Shape2D& b) {
  if (a.kind == Shape2D::Kind::Circle) return CirclePolygon(a, b);
  if (b.kind == Shape2D::Kind::Circle) return CirclePolygon(b, a);
  return PolygonPolygon(a, b);
}

}  // namespace rt
