#include "engine/audio/SoundPreset.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rt {

namespace {

bool ReadNumber(const nlohmann::json& j, const char* key, const std::string& pointer, float min, float max,
                float& out, std::string& error) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_number()) {
    error = pointer + "/" + key + ": expected a number";
    return false;
  }
  double v = it->get<double>();
  if (!(v >= min && v <= max)) {
    error = fmt::format("{}/{}: {} is outside {}..{}", pointer, key, v, min, max);
    return false;
  }
  out = static_cast<float>(v);
  return true;
}

bool ReadWave(const nlohmann::json& j, const std::string& pointer, Waveform& out, std::string& error) {
  auto it = j.find("wave");
  if (it == j.end()) return true;
  static constexpr std::pair<const char*, Waveform> kNames[] = {{"square", Waveform::Square},
                                                                {"saw", Waveform::Saw},
                                                                {"sine", Waveform::Sine},
                                                                {"noise", Waveform::Noise},
                                                                {"triangle", Waveform::Triangle}};
  if (it->is_string())
    for (auto& [name, wave] : kNames)
      if (it->get<std::string>() == name) {
        out = wave;
        return true;
      }
  error = pointer + "/wave: expected one of square, saw, sine, triangle, noise";
  return false;
}

bool CheckKeys(const nlohmann::json& j, const std::string& pointer, std::initializer_list<const char*> known,
               std::string& error) {
  for (auto& [key, value] : j.items()) {
    (void)value;
    if (std::none_of(known.begin(), known.end(), [&name = key](const char* k) { return name == k; })) {
      error = fmt::format("{}/{}: unknown setting", pointer, key);
      return false;
    }
  }
  return true;
}

// Fixed-seed noise so a preset renders the same samples on every load and never
// touches the game's random stream.
struct NoiseSource {
  uint32_t state = 0x9E3779B9u;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

float Envelope(const ToneDef& tone, float t) {
  if (t < tone.attack) return t / tone.attack;
  t -= tone.attack;
  if (t < tone.sustain) return 1;
  t -= tone.sustain;
  return tone.decay > 0 ? std::max(0.0f, 1 - t / tone.decay) : 0;
}

void RenderTone(const ToneDef& tone, float gain, std::vector<int16_t>& out) {
  const int count = static_cast<int>(std::lround(tone.Length() * SoundPreset::kSampleRate));
  const float dt = 1.0f / SoundPreset::kSampleRate;
  NoiseSource noise;
  float noiseValue = noise.Next();
  double phase = 0;
  double noiseClock = 0;
  for (int i = 0; i < count; ++i) {
    const float t = i * dt;
    const float frequency = std::max(20.0f, tone.frequency + tone.slide * t);
    float wave = 0;
    switch (tone.wave) {
      case Waveform::Square:
        wave = phase < tone.duty ? 1.0f : -1.0f;
        break;
      case Waveform::Saw:
        wave = static_cast<float>(2 * phase - 1);
        break;
      case Waveform::Sine:
        wave = static_cast<float>(std::sin(2 * std::numbers::pi * phase));
        break;
      case Waveform::Triangle:
        wave = static_cast<float>(4 * std::abs(phase - 0.5) - 1);
        break;
      case Waveform::Noise:
        wave = noiseValue;
        break;
    }
    // Noise takes a new value every half period, which gives it a pitch.
    noiseClock += 2.0 * frequency * dt;
    if (noiseClock >= 1) {
      noiseClock -= std::floor(noiseClock);
      noiseValue = noise.Next();
    }
    phase += frequency * dt;
    phase -= std::floor(phase);
    const float v = std::clamp(wave * Envelope(tone, t) * tone.volume * gain, -1.0f, 1.0f);
    out.push_back(static_cast<int16_t>(std::lround(v * 32767.0f)));
  }
}

}  // namespace

bool SoundPreset::ParseTone(const nlohmann::json& j, const std::string& pointer, ToneDef& tone,
                            std::string& error) {
  if (!j.is_object()) {
    error = (pointer.empty() ? "/" : pointer) + ": expected an object";
    return false;
  }
  if (!CheckKeys(
          j, pointer,
          {"wave", "frequency", "slide", "attack", "sustain", "decay", "volume", "duty", "description"},
          error))
    return false;
  return ReadWave(j, pointer, tone.wave, error) &&
         ReadNumber(j, "frequency", pointer, 20, 20000, tone.frequency, error) &&
         ReadNumber(j, "slide", pointer, -100000, 100000, tone.slide, error) &&
         ReadNumber(j, "attack", pointer, 0, kMaxSeconds, tone.attack, error) &&
         ReadNumber(j, "sustain", pointer, 0, kMaxSeconds, tone.sustain, error) &&
         ReadNumber(j, "decay", pointer, 0, kMaxSeconds, tone.decay, error) &&
         ReadNumber(j, "volume", pointer, 0, 1, tone.volume, error) &&
         ReadNumber(j, "duty", pointer, 0.05f, 0.95f, tone.duty, error);
}

bool SoundPreset::Parse(const nlohmann::json& j, std::string& error) {
  tones_.clear();
  volume_ = 1;
  if (!j.is_object()) {
    error = "/: expected an object";
    return false;
  }
  auto sequence = j.find("sequence");
  if (sequence == j.end()) {
    // One tone: its settings sit at the top level, and "volume" is the tone's.
    ToneDef tone;
    if (!ParseTone(j, "", tone, error)) return false;
    tones_.push_back(tone);
  } else {
    if (!CheckKeys(j, "", {"sequence", "volume", "description"}, error)) return false;
    if (!ReadNumber(j, "volume", "", 0, 1, volume_, error)) return false;
    if (!sequence->is_array() || sequence->empty()) {
      error = "/sequence: expected a non-empty array of tones";
      return false;
    }
    for (size_t i = 0; i < sequence->size(); ++i) {
      ToneDef tone;
      if (!ParseTone((*sequence)[i], "/sequence/" + std::to_string(i), tone, error)) return false;
      tones_.push_back(tone);
    }
  }
  const float length = Length();
  if (length * kSampleRate < 1) {
    error = "/: the sound has no length (attack + sustain + decay is 0)";
    return false;
  }
  if (length > kMaxSeconds) {
    error = fmt::format("/: the sound lasts {:.1f} s, more than {} s", length, kMaxSeconds);
    return false;
  }
  return true;
}

float SoundPreset::Length() const {
  float total = 0;
  for (const ToneDef& t : tones_) total += t.Length();
  return total;
}

std::vector<int16_t> SoundPreset::Synthesize() const {
  std::vector<int16_t> samples;
  samples.reserve(static_cast<size_t>(Length() * kSampleRate) + tones_.size() + 1);
  for (const ToneDef& tone : tones_) RenderTone(tone, volume_, samples);
  return samples;
}

}  // namespace rt
