#pragma once
// ScaleObject: makes a widget jump between two widths or two heights in hard
// steps, so a button catches the eye without easing.
#include "engine/core/Behaviour.h"
#include "game/effects/ScaleInAxis.h"

namespace skybolt {

class ScaleObject : public rt::Behaviour {
 public:
  float targetScaleValue = 0;   // what the axis jumps to
  float startTime = 0;          // seconds from start to the first jump
  float repeatTime = 0;         // seconds between jumps
  float currentScaleValue = 0;  // the axis at start; what it jumps back to
  ScaleInAxis scaleInAxis = ScaleInAxis::X;
  int repeatRate = 0;  // 0: the next jump goes to the target, 1: back

  void Start() override;
  void OnDestroy() override;
  void Reflect(rt::Fields& fields) override;

 private:
  void RepeatTheScaleAnimationX();
  void RepeatTheScaleAnimationY();
  // One jump on axis 0 (x) or 1 (y), the other components kept.
  void Jump(int axis);
};

}  // namespace skybolt
