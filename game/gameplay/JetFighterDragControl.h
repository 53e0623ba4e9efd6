#pragma once
// JetFighterDragControl: the pointer steering. The finger grabs the jet's
// collision volume and the jet follows it in world space at depth 87, keeping
// the offset at which it was grabbed, so it never jumps under the finger.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/jet/JetState.h"

namespace rt {
class Camera;
}

namespace skybolt {

class JetFighterDragControl : public rt::Behaviour {
 public:
  bool dragging = false;     // the finger holds the jet
  float distance = 0;        // jet to camera, measured at the press
  rt::Vec3 startDistance{};  // jet position minus the grabbed point, measured at the press
  rt::Ref<rt::Camera> mainCamera;
  // Steering allowed: set when a jet wakes, cleared by pause and set again by
  // resume; the grab itself survives the pause.
  static inline bool& isJetDrag = JetState::dragSteering;

  void Awake() override;
  void OnPointerDown(const rt::PointerEvent& event) override;
  void OnPointerUp(const rt::PointerEvent& event) override;
  void OnDisable() override;
  void Update() override;

  void Reflect(rt::Fields& fields) override;
  static void ReflectStatics(rt::Fields& fields);
  static void ResetStatics() { isJetDrag = false; }

 private:
  // The point `distance` along the camera ray through the finger.
  rt::Vec3 PointUnderFinger() const;
};

}  // namespace skybolt
