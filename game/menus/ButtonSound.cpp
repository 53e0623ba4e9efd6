#include "game/menus/ButtonSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/ui/Button.h"
#include "game/core/SoundManager.h"

namespace skybolt {

void ButtonSound::Awake() {
  // Templates cannot point at a scene's objects: they find the menu's shared source by name.
  if (!clickSound)
    if (rt::GameObject* shared = rt::Find(kSharedSourceName))
      clickSound = shared->GetComponent<rt::AudioSource>();
}

void ButtonSound::OnPointerClick(const rt::PointerEvent&) {
  auto* button = GetComponent<rt::Button>();
  if (button && !button->IsInteractable()) return;
  rt::AudioSource* source = clickSound.Get();
  if (!source) return;
  // A click right after another restarts the tick instead of being swallowed.
  source->Stop();
  SoundManager::PlayAudio(source);
}

void ButtonSound::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("clickSound", clickSound);
}

}  // namespace skybolt
