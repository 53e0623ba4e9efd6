#pragma once
// MyMover: drifts its object along its own axes; the sideways part of the
// motion dies away at a rate set by `speed`, leaving a straight drift.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace skybolt {

class MyMover : public rt::Behaviour {
 public:
  rt::Vec3 directionOfMovement{};  // units per second, per unit of speed
  float speed = 1;                 // factor on the motion and decay rate of its x

  void Update() override;
  void Reflect(rt::Fields& fields) override;
};

}  // namespace skybolt
