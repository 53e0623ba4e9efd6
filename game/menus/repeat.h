#pragma once
// repeat: the press effect of the main page's big play emblem. While pressed,
// the plain face gives way to a larger glowing one. It acts only on the object
// named "PlayCube", so a copy left on any other object stays inert.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace skybolt {

class repeat : public rt::Behaviour {
 public:
  rt::Ref<rt::GameObject> tempPlaymenu;  // the plain face
  rt::Ref<rt::GameObject> tempPlayGlow;  // the glowing face

  void Start() override;
  void OnPointerDown(const rt::PointerEvent& event) override;
  void OnPointerUp(const rt::PointerEvent& event) override;
  void Reflect(rt::Fields& fields) override;

 private:
  bool OnPlayCube() const;
};

}  // namespace skybolt
