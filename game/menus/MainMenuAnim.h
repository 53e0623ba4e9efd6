#pragma once
// MainMenuAnim: two decorative animations of the main page that take turns:
// the first on enabling, the second 2 s later.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace skybolt {

class MainMenuAnim : public rt::Behaviour {
 public:
  rt::Ref<rt::GameObject> firstAnimation;
  rt::Ref<rt::GameObject> secondAnimation;

  void OnEnable() override;
  void OnDisable() override;
  void Reflect(rt::Fields& fields) override;

 private:
  void Active2ndAnimation();
};

}  // namespace skybolt
