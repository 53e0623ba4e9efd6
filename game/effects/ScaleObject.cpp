/*
 * Start takes the chosen axis's present scale as the resting value and schedules the repeating
 * callback for that axis. Both callbacks end in Jump, where repeatRate is a two-state switch
 * between target and resting value.
 */
#include "game/effects/ScaleObject.h"

#include "engine/core/Transform.h"
#include "engine/data/Fields.h"

namespace skybolt {

void ScaleObject::Start() {
  // A stored 1 would make the first jump go to the resting value, which changes nothing visible.
  repeatRate = 0;
  if (scaleInAxis == ScaleInAxis::Y) {
    currentScaleValue = transform().localScale().y;
    InvokeRepeating("RepeatTheScaleAnimationY", startTime, repeatTime);
  }
  if (scaleInAxis == ScaleInAxis::X) {
    currentScaleValue = transform().localScale().x;
    InvokeRepeating("RepeatTheScaleAnimationX", startTime, repeatTime);
  }
}

void ScaleObject::RepeatTheScaleAnimationX() { Jump(0); }
void ScaleObject::RepeatTheScaleAnimationY() { Jump(1); }

void ScaleObject::Jump(int axis) {
  rt::Vec3 scale = transform().localScale();
  // Refers into the local copy, so the transform changes only at SetLocalScale.
  float& value = axis == 0 ? scale.x : scale.y;
  if (repeatRate == 0) {
    value = targetScaleValue;
    repeatRate = 1;
  } else if (repeatRate == 1) {
    repeatRate = 0;
    value = currentScaleValue;
  }
  transform().SetLocalScale(scale);
}

// Cancels both names, so it holds whichever axis Start scheduled, even if scaleInAxis changed
// since.
void ScaleObject::OnDestroy() {
  CancelInvoke("RepeatTheScaleAnimationY");
  CancelInvoke("RepeatTheScaleAnimationX");
}

void ScaleObject::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("targetScaleValue", targetScaleValue);
  f.Field("startTime", startTime);
  f.Field("repeatTime", repeatTime);
  f.Field("currentScaleValue", currentScaleValue);
  f.Field("scaleInAxis", scaleInAxis);
  f.Field("repeatRate", repeatRate);
  f.Operation("RepeatTheScaleAnimationX", &ScaleObject::RepeatTheScaleAnimationX);
  f.Operation("RepeatTheScaleAnimationY", &ScaleObject::RepeatTheScaleAnimationY);
}

}  // namespace skybolt
