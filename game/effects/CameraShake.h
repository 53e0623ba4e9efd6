#pragma once
// CameraShake: shakes the camera it sits on. Anyone asks for a shake by setting
// one of the two class-level flags; the next frame takes one request and starts
// a shake that runs beside any already running. Overlapping shakes share the
// rest position the first one found, and the last to end puts the camera back
// there, so repeated hits never walk the camera away from its place.
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/tween/AnimationCurve.h"

namespace skybolt {

class CameraShake : public rt::Behaviour {
 public:
  float duration1 = 1;                   // seconds of the normal shake
  float duration2 = 3;                   // seconds of the boss shake
  static inline bool start = false;      // request for a normal shake
  static inline bool bossStart = false;  // request for a boss shake
  rt::AnimationCurve curve;              // strength over the shake's progress 0..1

  void Update() override;
  void Reflect(rt::Fields& fields) override;
  static void ReflectStatics(rt::Fields& fields);
  static void ResetStatics() {
    start = false;
    bossStart = false;
  }

 private:
  rt::Routine Shaking(float duration);

  int runningShakes_ = 0;
  rt::Vec3 restPosition_{};
};

}  // namespace skybolt
