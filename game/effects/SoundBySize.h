#pragma once
// SoundBySize: one effect template serves several sizes (an explosion is made
// at 0.5, 1.5 or 2 times its art), and a bigger blast should sound bigger. At
// start this picks the clip for the object's scale and plays it on the
// object's AudioSource, which the template leaves silent (playOnAwake false).
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace skybolt {

class SoundBySize : public rt::Behaviour {
 public:
  std::vector<rt::AudioClip> clips;  // smallest size first
  std::vector<float> scaleLimits;    // clips[i] plays up to scaleLimits[i]; the last clip above them all

  void Start() override;
  void Reflect(rt::Fields& fields) override;

  // The index into `clips` for an object scaled by `scale`; -1 when there are no clips.
  static int ClipIndexFor(float scale, const std::vector<float>& limits, int clipCount);
};

}  // namespace skybolt
