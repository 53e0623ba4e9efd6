/*
 * Draws numbers and points from two separately seeded engines, one for the main sequence and one
 * for visuals, through shared helpers. Drawing from one never advances the other.
 */
#include "engine/core/Random.h"

namespace rt {

namespace {
int DrawInt(std::mt19937_64& e, int a, int b) {
  // Returns before touching the engine, so an empty range does not shift later draws.
  if (b <= a) return a;  // an empty range yields its lower bound, never UB
  return std::uniform_int_distribution<int>(a, b - 1)(e);
}
float DrawFloat(std::mt19937_64& e, float a, float b) {
  if (b <= a) return a;
  return a + (b - a) * static_cast<float>(std::uniform_real_distribution<double>(0.0, 1.0)(e));
}
// Rejection sampling: uniform inside the ball, two draws of three on average.
Vec3 DrawInSphere(std::mt19937_64& e) {
  while (true) {
    // Braces fix the order as x, y, z; a seeded run depends on that.
    Vec3 p{DrawFloat(e, -1, 1), DrawFloat(e, -1, 1), DrawFloat(e, -1, 1)};
    if (p.LengthSquared() <= 1) return p;
  }
}
Vec2 DrawInCircle(std::mt19937_64& e) {
  while (true) {
    Vec2 p{DrawFloat(e, -1, 1), DrawFloat(e, -1, 1)};
    if (p.LengthSquared() <= 1) return p;
  }
}
}  // namespace

Vec3 Random::InsideUnitSphere() { return DrawInSphere(engine_); }
Vec2 Random::InsideUnitCircle() { return DrawInCircle(engine_); }
Vec3 Random::Stream::InsideUnitSphere() { return DrawInSphere(engine); }
Vec2 Random::Stream::InsideUnitCircle() { return DrawInCircle(engine); }

void Random::InitState(uint64_t seed) {
  seed_ = seed;
  engine_.seed(seed);
  // Both streams follow from one seed, yet the XOR starts them differently so they do not repeat
  // each other.
  visual_.engine.seed(seed ^ 0x9e3779b97f4a7c15ull);
}
int Random::Range(int a, int b) { return DrawInt(engine_, a, b); }
float Random::Range(float a, float b) { return DrawFloat(engine_, a, b); }
float Random::Value() { return DrawFloat(engine_, 0.0f, 1.0f); }
int Random::Stream::Range(int a, int b) { return DrawInt(engine, a, b); }
float Random::Stream::Range(float a, float b) { return DrawFloat(engine, a, b); }

}  // namespace rt
