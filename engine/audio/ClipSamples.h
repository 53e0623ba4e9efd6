#pragma once
// ClipSamples: the samples of a clip made from a preset, rendered the first
// time something reads them. A run that never sends a sound to a device (a
// headless one, a machine without sound) never renders any, and a preset
// renders once per process however many Apps load it: the same text gives the
// same samples, and files never change while the game runs. Main thread only.
#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/SoundPreset.h"

namespace rt {

struct RenderedPreset;

class ClipSamples {
 public:
  ClipSamples() = default;  // none: a WAV file's clip

  // The samples of a preset file's text when that text has loaded before in
  // this process; none otherwise.
  static ClipSamples Known(const std::string& text);
  // Keeps a preset that loaded from `text`, for this and every later load of it.
  static ClipSamples Keep(std::string text, const SoundPreset& preset);

  explicit operator bool() const { return entry_ != nullptr; }
  size_t size() const;  // known without rendering
  bool empty() const { return size() == 0; }
  // Mono at SoundPreset::kSampleRate; rendered now if they were not yet.
  std::span<const int16_t> Get() const;
  const int16_t* begin() const { return Get().data(); }
  const int16_t* end() const { return Get().data() + size(); }

 private:
  explicit ClipSamples(RenderedPreset* entry) : entry_(entry) {}
  RenderedPreset* entry_ = nullptr;  // lives as long as the process
};

}  // namespace rt
