#pragma once
// Rotator: a constant spin about the object's own axes. The turn is per frame,
// not per second, so it keeps spinning while the game is paused.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace skybolt {

class Rotator : public rt::Behaviour {
 public:
  rt::Vec3 rotationAngle{};  // Euler degrees per frame, per unit of speed
  float speed = 1;

  void Update() override;
  void Reflect(rt::Fields& fields) override;
};

}  // namespace skybolt
