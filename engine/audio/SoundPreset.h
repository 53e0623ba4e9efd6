#pragma once
// SoundPreset: a retro sound effect described in data (assets/sounds/*.json) and
// synthesised once at load into 16-bit mono samples. A preset is one tone or a
// sequence of tones played back to back (jingles, the music loop).
//
//   { "wave": "square", "frequency": 880, "slide": -1200,
//     "attack": 0.005, "sustain": 0.05, "decay": 0.15, "volume": 0.5 }
//   { "volume": 0.4, "sequence": [ { "wave": "saw", "frequency": 440, ... }, ... ] }
//
// Units: frequencies in Hz, slide in Hz per second, envelope times in seconds,
// volume 0..1. "duty" (square only) is the high fraction of each period.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <vector>

namespace rt {

enum class Waveform { Square, Saw, Sine, Noise, Triangle };

struct ToneDef {
  Waveform wave = Waveform::Square;
  float frequency = 440;  // Hz at the start of the tone
  float slide = 0;        // Hz per second; the pitch never falls below 20 Hz
  float attack = 0.01f;   // seconds of rise from silence
  float sustain = 0.1f;   // seconds at full level
  float decay = 0.1f;     // seconds of fall to silence
  float volume = 1;       // 0..1, times the preset's volume
  float duty = 0.5f;      // square waves only, 0.05..0.95
  float Length() const { return attack + sustain + decay; }
};

class SoundPreset {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr float kMaxSeconds = 60;

  // Reads a preset; on failure returns false and sets `error` to the JSON pointer and reason.
  bool Parse(const nlohmann::json& j, std::string& error);
  // Renders the whole preset at kSampleRate. Deterministic: the same preset gives the same samples.
  std::vector<int16_t> Synthesize() const;
  // How many samples Synthesize gives, known without rendering them.
  size_t SampleCount() const;
  float Length() const;
  std::span<const ToneDef> Tones() const { return tones_; }
  float Volume() const { return volume_; }

 private:
  bool ParseTone(const nlohmann::json& j, const std::string& pointer, ToneDef& tone, std::string& error);
  std::vector<ToneDef> tones_;
  float volume_ = 1;
};

}  // namespace rt
