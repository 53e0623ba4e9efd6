#pragma once
// DetachedSound: lets a pickup's or coin's sound outlive the object that made
// it. A source stops when its object is destroyed, and pickups are destroyed in
// the frame they are collected, so the clip is played on a small object of its
// own that removes itself once the clip has ended.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace rt {
class AudioSource;
}

namespace skybolt {

class DetachedSound : public rt::Behaviour {
 public:
  // Plays `source`'s clip (at its volume) through the sound switch, at the
  // source's place. Nothing happens without a source or clip.
  static void PlayFrom(const rt::AudioSource* source);

  void Update() override;
  void Reflect(rt::Fields& fields) override;

 private:
  rt::Ref<rt::AudioSource> playing;
};

}  // namespace skybolt
