#pragma once
// Laser2: draws the beam's line each frame, from the jet along this object's
// right axis to the first enemy the ray crosses, so the beam ends on what it burns.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace rt {
class LineRenderer;
}

namespace skybolt {

class Laser2 : public rt::Behaviour {
 public:
  rt::Ref<rt::LineRenderer> lineRendrer;
  rt::Ref<rt::Transform> currentJetTransform;

  // Length of the line when the ray meets nothing, world units.
  static constexpr float kFreeLength = 100;

  void Update() override;
  void Reflect(rt::Fields& fields) override;
};

}  // namespace skybolt
