#pragma once
// AudioListener: the ears of the scene. Its class-level `pause` silences every
// source at once and holds their positions still; clearing it lets them go on.
// Scene data may put the component on the camera; the flag works without one.
#include "engine/core/Behaviour.h"

namespace rt {

class AudioListener : public Behaviour {
 public:
  static inline bool pause = false;

  static void ResetStatics() { pause = false; }
  static void ReflectStatics(Fields& fields);
};

}  // namespace rt
