/*
 * Start derives two end scales from the object's initial scale, and LateUpdate moves towards one
 * of them, swapping the target on arrival. Start must run first, because it sets every target.
 */
#include "game/effects/ScallingAnimation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"

namespace skybolt {

void ScallingAnimation::Start() {
  startScallUnits = transform().localScale();
  rt::Vec3 unit{unitOfScale, unitOfScale, unitOfScale};
  // A start scale of 1 with unitOfScale 0.2 swings between 1.2 and 0.8 on each axis.
  targetScale1 = startScallUnits + unit;
  targetScale2 = startScallUnits - unit;
  tempTarget = targetScale1;
}

void ScallingAnimation::LateUpdate() {
  // The step is measured along the vector: 0.2 on all three axes is about 0.35 long, so speed 1
  // needs 0.35 s.
  rt::Vec3 scale = rt::MoveTowards(transform().localScale(), tempTarget, rt::Time::deltaTime * speed);
  transform().SetLocalScale(scale);
  // MoveTowards lands exactly on the target, so exact comparison turns round.
  if (scale == targetScale1)
    tempTarget = targetScale2;
  else if (scale == targetScale2)
    tempTarget = targetScale1;
}

void ScallingAnimation::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("unitOfScale", unitOfScale);
  f.Field("startScallUnits", startScallUnits);
  f.Field("targetScale1", targetScale1);
  f.Field("targetScale2", targetScale2);
  f.Field("tempTarget", tempTarget);
  f.Field("speed", speed);
}

}  // namespace skybolt
