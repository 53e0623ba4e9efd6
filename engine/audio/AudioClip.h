#pragma once
// AudioClip: a loaded sound, shared by every source that plays it. Clips come
// from presets (assets/sounds/NAME.json, read at load and rendered when a
// device first needs them) or from WAV files (assets/sounds/NAME.wav) and are
// cached by the audio system, so loading the same name again (a scene reload)
// costs nothing. In data: "clip": "sounds/coin".
#include <memory>
#include <string>

#include "engine/audio/ClipSamples.h"
#include "engine/data/Fields.h"

namespace rt {

struct SoundChunk;

struct AudioClipData {
  std::string name;             // as written in data: "sounds/coin"
  float length = 0;             // seconds
  ClipSamples samples;          // a preset's, rendered when first read; none for WAV files
  SoundChunk* chunk = nullptr;  // owned by the audio system; null when the output is silent
};

class AudioClip {
 public:
  AudioClip() = default;
  explicit AudioClip(std::shared_ptr<AudioClipData> data) : data_(std::move(data)) {}

  explicit operator bool() const { return data_ != nullptr; }
  const std::string& name() const;
  float length() const { return data_ ? data_->length : 0; }
  const AudioClipData* data() const { return data_.get(); }
  bool operator==(const AudioClip& o) const { return data_ == o.data_; }

 private:
  std::shared_ptr<AudioClipData> data_;
};

// "sounds/coin" or null in data; loading goes through the current app's audio system.
template <>
struct FieldCodec<AudioClip> {
  static Json Write(const AudioClip& clip) { return clip ? Json(clip.name()) : Json(nullptr); }
  static bool Read(const Json& j, AudioClip& clip, BindContext& ctx);
};

}  // namespace rt
