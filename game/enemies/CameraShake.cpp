/*
 * Shakes its object on request. Update polls two class-level flags, clears the one it finds and
 * starts a routine lasting duration1 or duration2; that routine scatters the position around its
 * starting point, then puts it back.
 */
#include "game/enemies/CameraShake.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"

namespace skybolt {

void CameraShake::Update() {
  if (start) {
    // Cleared at once so that one request gives one shake. If both flags are set, bossStart waits
    // for the next frame.
    start = false;
    StartRoutine(Shaking(duration1));
  } else if (bossStart) {
    bossStart = false;
    StartRoutine(Shaking(duration2));
  }
}

rt::Routine CameraShake::Shaking(float duration) {
  rt::Vec3 startPosition = transform().position();
  float elapsedTime = 0;
  while (elapsedTime < duration) {
    elapsedTime += rt::Time::deltaTime;
    // The curve is read at the elapsed fraction: 0.1 s into a 0.5 s shake it is evaluated at 0.2.
    float strength = curve.Evaluate(elapsedTime / duration);
    // The visual stream keeps a seeded run's gameplay draws unchanged by shakes.
    transform().SetPosition(startPosition + rt::Random::Visual().InsideUnitSphere() * (2 * strength));
    co_await rt::NextFrame{};
  }
  // Each offset is taken from startPosition, so nothing accumulates; this removes the last one.
  transform().SetPosition(startPosition);
}

void CameraShake::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("duration1", duration1);
  f.Field("duration2", duration2);
  f.Field("curve", curve);
}

void CameraShake::ReflectStatics(rt::Fields& f) {
  f.Field("start", start);
  f.Field("bossStart", bossStart);
}

}  // namespace skybolt
