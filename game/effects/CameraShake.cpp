#include "game/effects/CameraShake.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/device/Device.h"

namespace skybolt {

void CameraShake::Update() {
  // Reduced motion: the requests are taken and dropped, so none waits for later.
  if (rt::Device::ReduceMotion()) {
    start = false;
    bossStart = false;
    return;
  }
  if (start) {
    start = false;
    StartRoutine(Shaking(duration1));
  } else if (bossStart) {
    bossStart = false;
    StartRoutine(Shaking(duration2));
  }
}

namespace {
// Counts a shake as running for exactly as long as its routine lives, also when
// the routine is stopped early with its object.
struct RunningShake {
  int& count;
  explicit RunningShake(int& c) : count(c) { ++count; }
  ~RunningShake() { --count; }
};
}  // namespace

rt::Routine CameraShake::Shaking(float duration) {
  if (runningShakes_ == 0) restPosition_ = transform().position();
  RunningShake running(runningShakes_);
  rt::Vec3 startPosition = restPosition_;
  float elapsedTime = 0;
  while (elapsedTime < duration) {
    elapsedTime += rt::Time::deltaTime;
    float strength = curve.Evaluate(elapsedTime / duration);
    // The visual stream keeps a seeded run's gameplay draws unchanged by shakes.
    transform().SetPosition(startPosition + rt::Random::Visual().InsideUnitSphere() * (2 * strength));
    co_await rt::NextFrame{};
  }
  if (runningShakes_ == 1) transform().SetPosition(startPosition);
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
