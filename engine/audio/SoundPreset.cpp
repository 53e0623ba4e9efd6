#include "engine/audio/SoundPreset.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

#include "engine/audio/SettingsCheck.h"

namespace rt {

namespace {

// The bounds are doubles as written: a float 0.05 lies above the 0.05 in a file.
bool ReadNumber(const nlohmann::json& j, const char* key, const std::string& pointer, double min, double max,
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

int ToneSampleCount(const ToneDef& tone) {
  return static_cast<int>(std::lround(tone.Length() * SoundPreset::kSampleRate));
}

// Rounds half away from zero like std::lround, without the library call: x less
// its whole part is exact in float.
int16_t ToSample(float v) {
  const float x = v * 32767.0f;
  int whole = static_cast<int>(x);
  const float rest = x - static_cast<float>(whole);
  whole += (rest >= 0.5f) - (rest <= -0.5f);
  return static_cast<int16_t>(whole);
}

// Keeps `x` (never negative) in [0, 1). Most samples step less than a whole
// period, so the floor is only taken when it can matter.
void Wrap(double& x) {
  if (x >= 1) x -= std::floor(x);
}

constexpr float kDt = 1.0f / SoundPreset::kSampleRate;

// The pitch of sample i; it slides with time and stops at 20 Hz.
float Frequency(const ToneDef& tone, int i) {
  return std::max(20.0f, tone.frequency + tone.slide * (i * kDt));
}

// The wave's value at each sample of [begin, begin + n), carrying the phase
// (and the noise) from one run to the next: the one part of a tone that goes
// sample by sample.
template <Waveform kWave>
struct Oscillator {
  NoiseSource noise;
  float noiseValue = noise.Next();
  double phase = 0;
  double noiseClock = 0;

  void Run(const ToneDef& tone, int begin, int n, float* wave) {
    for (int k = 0; k < n; ++k) {
      const float frequency = Frequency(tone, begin + k);
      if constexpr (kWave == Waveform::Noise) {
        wave[k] = noiseValue;
        // A new value every half period, which gives the noise a pitch.
        noiseClock += 2.0 * frequency * kDt;
        if (noiseClock >= 1) {
          noiseClock -= std::floor(noiseClock);
          noiseValue = noise.Next();
        }
        continue;
      }
      if constexpr (kWave == Waveform::Square) wave[k] = phase < tone.duty ? 1.0f : -1.0f;
      if constexpr (kWave == Waveform::Saw) wave[k] = static_cast<float>(2 * phase - 1);
      if constexpr (kWave == Waveform::Sine)
        wave[k] = static_cast<float>(std::sin(2 * std::numbers::pi * phase));
      if constexpr (kWave == Waveform::Triangle) wave[k] = static_cast<float>(4 * std::abs(phase - 0.5) - 1);
      phase += frequency * kDt;
      Wrap(phase);
    }
  }
};

// `yes` or `no` by their bits, so that both are computed whatever `c` is.
float Pick(bool c, float yes, float no) {
  const uint32_t mask = 0u - static_cast<uint32_t>(c);
  return std::bit_cast<float>((std::bit_cast<uint32_t>(yes) & mask) | (std::bit_cast<uint32_t>(no) & ~mask));
}

// The level and rounding of a run of samples, worked out side by side: each
// segment of the envelope (rise, hold, fall) is computed and the right one
// picked. Same operations in the same order as one sample at a time.
void Level(const ToneDef& tone, float gain, int begin, int n, const float* wave, int16_t* out) {
  const float attack = tone.attack, sustain = tone.sustain, decay = tone.decay, volume = tone.volume;
  // A segment of no length is never picked; dividing by 1 instead keeps it finite.
  const float rise = attack > 0 ? attack : 1, fall = decay > 0 ? decay : 1;
  const bool falls = decay > 0;
  for (int k = 0; k < n; ++k) {
    const float t = (begin + k) * kDt;
    const float rising = t / rise;
    const float held = t - attack;
    const float left = 1 - (held - sustain) / fall;
    const bool rises = t < attack, holds = held < sustain, positive = 0.0f < left;
    const float falling = Pick(falls & positive, left, 0.0f);
    const float level = Pick(rises, rising, Pick(holds, 1.0f, falling));
    const float v = wave[k] * level * volume * gain;
    const bool low = v < -1.0f, high = 1.0f < v;
    out[k] = ToSample(Pick(low, -1.0f, Pick(high, 1.0f, v)));
  }
}

// One tone with its wave fixed at compile time, in runs of samples: the wave
// first, then the level and rounding of the whole run at once.
template <Waveform kWave>
void RenderTone(const ToneDef& tone, float gain, int16_t* out, int count) {
  constexpr int kRun = 256;
  float wave[kRun];
  Oscillator<kWave> oscillator;
  for (int begin = 0; begin < count; begin += kRun) {
    const int n = std::min(kRun, count - begin);
    oscillator.Run(tone, begin, n, wave);
    Level(tone, gain, begin, n, wave, out + begin);
  }
}

void RenderTone(const ToneDef& tone, float gain, int16_t* out, int count) {
  switch (tone.wave) {
    case Waveform::Square:
      return RenderTone<Waveform::Square>(tone, gain, out, count);
    case Waveform::Saw:
      return RenderTone<Waveform::Saw>(tone, gain, out, count);
    case Waveform::Sine:
      return RenderTone<Waveform::Sine>(tone, gain, out, count);
    case Waveform::Triangle:
      return RenderTone<Waveform::Triangle>(tone, gain, out, count);
    case Waveform::Noise:
      return RenderTone<Waveform::Noise>(tone, gain, out, count);
  }
}

}  // namespace

bool SoundPreset::ParseTone(const nlohmann::json& j, const std::string& pointer, ToneDef& tone,
                            std::string& error) {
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
         ReadNumber(j, "duty", pointer, 0.05, 0.95, tone.duty, error);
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

size_t SoundPreset::SampleCount() const {
  size_t total = 0;
  for (const ToneDef& tone : tones_) total += static_cast<size_t>(ToneSampleCount(tone));
  return total;
}

std::vector<int16_t> SoundPreset::Synthesize() const {
  std::vector<int16_t> samples(SampleCount());
  int16_t* out = samples.data();
  for (const ToneDef& tone : tones_) {
    const int count = ToneSampleCount(tone);
    RenderTone(tone, volume_, out, count);
    out += count;
  }
  return samples;
}

}  // namespace rt
