#pragma once
// ButtonSound: the click of a menu button, played through the sound switch.
// Sits next to the Button on the same object; one shared source plays it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace rt {
class AudioSource;
}

namespace skybolt {

class ButtonSound : public rt::Behaviour {
 public:
  rt::Ref<rt::AudioSource> clickSound;  // when unset, the object named "button_sound"
  static constexpr const char* kSharedSourceName = "button_sound";

  void Awake() override;

  void OnPointerClick(const rt::PointerEvent& event) override;
  void Reflect(rt::Fields& fields) override;
};

}  // namespace skybolt
