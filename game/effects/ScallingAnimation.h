#pragma once
// ScallingAnimation: a smooth, endless breathing of its object's scale around the
// scale it started with, for pickups and buttons.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace skybolt {

class ScallingAnimation : public rt::Behaviour {
 public:
  float unitOfScale = 0;  // added to and taken from every axis of the start scale

 private:
  rt::Vec3 startScallUnits;
  rt::Vec3 targetScale1;  // start + unitOfScale
  rt::Vec3 targetScale2;  // start - unitOfScale
  rt::Vec3 tempTarget;    // the target being moved towards

 public:
  float speed = 0;  // scale change per second, as a vector length

  void Start() override;
  void LateUpdate() override;
  void Reflect(rt::Fields& fields) override;
};

}  // namespace skybolt
