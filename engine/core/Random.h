#pragma once
// Seedable random draws. Integer ranges exclude the upper bound; float ranges
// include both ends. Visual() is a separate stream for effects that must not
// change what a seeded run does.
#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace rt {

class Random {
 public:
  static void InitState(uint64_t seed);
  static int Range(int minInclusive, int maxExclusive);
  static float Range(float minInclusive, float maxInclusive);
  static float Value();  // [0, 1]
  static Vec3 InsideUnitSphere();
  static Vec2 InsideUnitCircle();
  static uint64_t Seed() { return seed_; }

  struct Stream {
    std::mt19937_64 engine;
    int Range(int a, int b);
    float Range(float a, float b);
    Vec3 InsideUnitSphere();
    Vec2 InsideUnitCircle();
  };
  static Stream& Visual() { return visual_; }

 private:
  static inline std::mt19937_64 engine_{1};
  static inline Stream visual_{std::mt19937_64{2}};
  static inline uint64_t seed_ = 1;
};

}  // namespace rt
