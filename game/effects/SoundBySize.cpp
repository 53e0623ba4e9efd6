/*
 * Plays one clip at start, chosen by comparing the object's local x scale with ascending limits.
 */
#include "game/effects/SoundBySize.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"

namespace skybolt {

void SoundBySize::Start() {
  const int index = ClipIndexFor(transform().localScale().x, scaleLimits, static_cast<int>(clips.size()));
  rt::AudioSource* source = GetComponent<rt::AudioSource>();
  if (index < 0 || !source) return;
  source->clip = clips[static_cast<size_t>(index)];
  source->Play();
}

int SoundBySize::ClipIndexFor(float scale, const std::vector<float>& limits, int clipCount) {
  if (clipCount <= 0) return -1;
  int index = 0;
  // With three clips and limits 0.75 and 1.75, scale 1.5 passes the first limit and stops at index
  // 1. A scale equal to a limit stays on the lower clip, and surplus limits cannot push the index
  // past the last clip.
  while (index < clipCount - 1 && index < static_cast<int>(limits.size()) &&
         scale > limits[static_cast<size_t>(index)])
    ++index;
  return index;
}

void SoundBySize::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("clips", clips);
  f.Field("scaleLimits", scaleLimits);
}

}  // namespace skybolt
