/*
 * Plain value types for positions, colours, rotations and affine transforms, with the small
 * functions that blend, wrap and step them. Mat4::TRS turns a translation, a Quat and a scale into
 * a matrix that then maps points or directions. Products of both Quat and Mat4 read right to left:
 * in a * b, b acts first. Rotating by a Quat, inverting it and building a matrix from it all rely
 * on unit length, which Normalized() restores after drift.
 */
#pragma once
// Small vector, quaternion and matrix types. Units are world units (camera
// orthographic size is half the view height in them) unless a name says pixels.
#include <cmath>

namespace rt {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  constexpr float LengthSquared() const { return x * x + y * y; }
  // A length of 1e-6 or less gives the zero vector instead of a huge or undefined quotient, so
  // callers needing a direction must allow for zero.
  Vec2 Normalized() const {
    float l = Length();
    return l > 1e-6f ? *this / l : Vec2{};
  }
};
constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// Positive when b lies counter-clockwise of a with y up: (1, 0) and (0, 1) give 1, and swapping
// them gives -1.
constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vec3& operator-=(Vec3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  Vec3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float LengthSquared() const { return x * x + y * y + z * z; }
  Vec3 Normalized() const {
    float l = Length();
    return l > 1e-6f ? *this / l : Vec3{};
  }
  static constexpr Vec3 Zero() { return {0, 0, 0}; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr Vec3 Up() { return {0, 1, 0}; }
  static constexpr Vec3 Right() { return {1, 0, 0}; }
  static constexpr Vec3 Forward() { return {0, 0, 1}; }
};
constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
// t is not clamped, unlike in Quat::Lerp: 1.5 lands half the distance beyond b.
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep) {
  Vec3 d = target - current;
  float len = d.Length();
  // Returning target itself makes arrival exact and prevents overshoot. From the origin towards
  // (3, 4, 0) with a step of 2, len is 5 and the result is (1.2, 1.6, 0).
  if (len <= maxStep || len < 1e-6f) return target;
  return current + d / len * maxStep;
}

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// Unit quaternion (x, y, z, w). Euler angles are in degrees, applied Z, then X, then Y
// like the editor tools level designers know.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  // Compares components, so q and -q differ here although they are the same rotation; Angle()
  // treats them as equal.
  constexpr bool operator==(const Quat&) const = default;
  static constexpr Quat Identity() { return {}; }
  static Quat AngleAxis(float degrees, Vec3 axis);
  static Quat Euler(float xDeg, float yDeg, float zDeg);
  static Quat Euler(Vec3 deg) { return Euler(deg.x, deg.y, deg.z); }
  // The angles may differ from those given to Euler(): with x at 90, y and z turn about the same
  // line, so Euler(90, 30, 10) reads back as about (90, 20, 0).
  Vec3 EulerAngles() const;  // degrees in [0, 360)
  // Inline: transforms compose these on every move.
  Quat operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vec3 operator*(Vec3 v) const {  // rotates v
    Vec3 q{x, y, z};
    // Expanded form of q * v * inverse(q), cheaper than two quaternion products. A 90 degree turn
    // about y on (0, 0, 1) has y = w = 0.7071, so t is (1.414, 0, 0) and the sum is (1, 0, 0).
    Vec3 t = Cross(q, v) * 2.0f;
    return v + t * w + Cross(q, t);
  }
  // Negating the axis part is the inverse only at unit length, as there is no division by the
  // squared length.
  Quat Inverse() const { return {-x, -y, -z, w}; }
  Quat Normalized() const;
  // Normalised linear blend along the shorter way round; t is clamped to [0, 1].
  static Quat Lerp(Quat a, Quat b, float t);
  // Turns at constant speed the shorter way, with t clamped. Above a dot of 0.9995, about 3.6
  // degrees apart, it uses Lerp because the divisor sin(theta) nears zero.
  static Quat Slerp(Quat a, Quat b, float t);
};
inline float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
// Angle between two rotations in degrees.
float Angle(Quat a, Quat b);

// Column-major affine 4x4 matrix.
struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // Scales first, then rotates, then translates: scale 2 and translation (10, 0, 0) take (1, 0, 0)
  // to (12, 0, 0).
  static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
  Mat4 operator*(const Mat4& o) const;
  Vec3 MultiplyPoint(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
  }
  // Leaves out the translation, so it suits directions and offsets; MultiplyPoint adds it.
  Vec3 MultiplyVector(Vec3 v) const;
  // Returns the identity when the determinant is below 1e-12 in size, as with a zero scale on one
  // axis.
  Mat4 InverseAffine() const;
  Vec3 Translation() const { return {m[12], m[13], m[14]}; }
};

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// t wrapped into [0, length).
inline float Repeat(float t, float length) {
  if (length <= 0) return 0;
  // floor rounds down, so negatives wrap upwards: t = -1 with length 3 gives -1 + 3 = 2. The clamp
  // absorbs rounding error.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// t bounced back and forth between 0 and length.
inline float PingPong(float t, float length) {
  if (length <= 0) return 0;
  float r = Repeat(t, length * 2.0f);
  // With length 3, t = 4 gives 3 - |4 - 3| = 2, on the way back.
  return length - std::fabs(r - length);
}
inline float MoveTowards(float current, float target, float maxStep) {
  if (std::fabs(target - current) <= maxStep) return target;
  return current + (target > current ? maxStep : -maxStep);
}
// Zero counts as positive, so the result is never 0.
inline int Sign(float v) { return v < 0 ? -1 : 1; }

}  // namespace rt
