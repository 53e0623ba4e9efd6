/*
 * Moves the object along its own axes while the sideways part fades out.
 */
#include "game/effects/MyMover.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"

namespace skybolt {

void MyMover::Update() {
  // At speed 0.1, x goes 1, 0.9, 0.81; from speed 1 up it is 0 at once.
  directionOfMovement.x = rt::Lerp(directionOfMovement.x, 0.0f, rt::Clamp01(speed));
  transform().Translate(directionOfMovement * speed * rt::Time::deltaTime, rt::Space::Self);
}

void MyMover::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("directionOfMovement", directionOfMovement);
  f.Field("speed", speed);
}

}  // namespace skybolt
