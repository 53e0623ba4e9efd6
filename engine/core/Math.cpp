#include "engine/core/Math.h"

namespace rt {

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.Normalized();
  float half = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  // Z first, then X, then Y: q = qy * qx * qz.
  return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
}

Quat Quat::Normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  if (l < 1e-12f) return Identity();
  return {x / l, y / l, z / l, w / l};
}

Quat Quat::Lerp(Quat a, Quat b, float t) {
  t = Clamp01(t);
  if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
      .Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
  t = Clamp01(t);
  float d = Dot(a, b);
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  if (d > 0.9995f) return Lerp(a, b, t);  // nearly equal: the blend is exact enough
  float theta = std::acos(d);
  float wa = std::sin((1 - t) * theta) / std::sin(theta), wb = std::sin(t * theta) / std::sin(theta);
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
      .Normalized();
}

float Angle(Quat a, Quat b) {
  float d = std::fabs(Dot(a.Normalized(), b.Normalized()));
  return 2.0f * std::acos(d > 1 ? 1.0f : d) * kRad2Deg;
}

static float WrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 359.9995f) d = 0;
  return d;
}

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler(): rotation matrix elements of q = qy * qx * qz.
  float sinX = 2.0f * (w * x - y * z);
  float m10 = 2.0f * (x * y + w * z), m11 = 1.0f - 2.0f * (x * x + z * z);
  // cos x from the matrix rather than from asin: asin loses a good half degree
  // within a degree of the poles.
  float cosX = std::sqrt(m10 * m10 + m11 * m11);
  float ex = std::atan2(sinX, cosX), ey, ez;
  if (cosX < 1e-4f) {
    // At the pole only y + z (or y - z) is defined: put it all in y.
    ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    ez = 0;
  } else {
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
    ez = std::atan2(m10, m11);
  }
  return {WrapDegrees(ex * kRad2Deg), WrapDegrees(ey * kRad2Deg), WrapDegrees(ez * kRad2Deg)};
}

Mat4 Mat4::TRS(Vec3 t, Quat r, Vec3 s) {
  if (r.x == 0 && r.y == 0 && r.z == 0 && r.w == 1) {
    // Unturned (most objects): the values the general form gives, the products
    // with zero kept so that a mirrored scale gives the same signed zeros.
    return Mat4{
        {s.x, 0 * s.x, 0 * s.x, 0, 0 * s.y, s.y, 0 * s.y, 0, 0 * s.z, 0 * s.z, s.z, 0, t.x, t.y, t.z, 1}};
  }
  // The rotation matrix of a unit quaternion, written out: contacts rebuild
  // thousands of these per step.
  float xx = r.x * r.x, yy = r.y * r.y, zz = r.z * r.z, xy = r.x * r.y, xz = r.x * r.z, yz = r.y * r.z;
  float wx = r.w * r.x, wy = r.w * r.y, wz = r.w * r.z;
  Vec3 cx = Vec3{1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy)} * s.x;
  Vec3 cy = Vec3{2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx)} * s.y;
  Vec3 cz = Vec3{2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy)} * s.z;
  return Mat4{{cx.x, cx.y, cx.z, 0, cy.x, cy.y, cy.z, 0, cz.x, cz.y, cz.z, 0, t.x, t.y, t.z, 1}};
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[c * 4 + k];
      r.m[c * 4 + row] = sum;
    }
  return r;
}

Vec3 Mat4::MultiplyVector(Vec3 v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Mat4 Mat4::InverseAffine() const {
  // Inverse of the 3x3 part by cofactors, then the translation.
  const float* a = m;
  float c00 = a[5] * a[10] - a[9] * a[6], c01 = a[8] * a[6] - a[4] * a[10], c02 = a[4] * a[9] - a[8] * a[5];
  float det = a[0] * c00 + a[1] * c01 + a[2] * c02;
  Mat4 r;
  if (std::fabs(det) < 1e-12f) return r;
  float id = 1.0f / det;
  r.m[0] = c00 * id;
  r.m[4] = c01 * id;
  r.m[8] = c02 * id;
  r.m[1] = (a[9] * a[2] - a[1] * a[10]) * id;
  r.m[5] = (a[0] * a[10] - a[8] * a[2]) * id;
  r.m[9] = (a[8] * a[1] - a[0] * a[9]) * id;
  r.m[2] = (a[1] * a[6] - a[5] * a[2]) * id;
  r.m[6] = (a[4] * a[2] - a[0] * a[6]) * id;
  r.m[10] = (a[0] * a[5] - a[4] * a[1]) * id;
  Vec3 t{a[12], a[13], a[14]};
  Vec3 it = r.MultiplyVector(t);
  r.m[12] = -it.x;
  r.m[13] = -it.y;
  r.m[14] = -it.z;
  return r;
}

}  // namespace rt
