#pragma once
// wingsMovement: a flapping swing about the object's z axis, out by `rotation`
// degrees and back, 0.3 s each way, for as long as the object is active.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace skybolt {

class wingsMovement : public rt::Behaviour {
 public:
  rt::Quat originalRotation;  // the rest orientation, taken at start

 private:
  int rotation = 0;  // swing angle in degrees

 public:
  void Start() override;
  void OnEnable() override;
  void Reflect(rt::Fields& fields) override;

 private:
  rt::Routine RotateObject();
  rt::Routine RotateTo(rt::Quat targetRotation, float duration);
  bool started_ = false;  // whether originalRotation has been taken
  rt::RoutineHandle swing_;
};

}  // namespace skybolt
