/*
 * Multiplies the Euler step by speed and applies it in Self space each Update, so a negative speed
 * reverses the turn.
 */
#include "game/effects/Rotator.h"

#include "engine/core/Transform.h"
#include "engine/data/Fields.h"

namespace skybolt {

void Rotator::Update() { transform().Rotate(rotationAngle * speed, rt::Space::Self); }

void Rotator::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("rotationAngle", rotationAngle);
  f.Field("speed", speed);
}

}  // namespace skybolt
