/*
 * Turns a JSON description of a piece into a flat list of timed notes, and that list into 16-bit
 * samples. Parse reads instruments, patterns, sections and song in that order, because each stage
 * looks up names the one before it stored, and the song stage writes out every repeat as notes in
 * seconds. Synthesize then has RenderNote add each note to one float buffer and limits the sum at
 * the end. Parse stops at the first problem and describes it in error; the members may be partly
 * filled by then, so use them only after it returns true.
 */
#include "engine/audio/MusicScore.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <sstream>

#include "engine/audio/SettingsCheck.h"

namespace rt {

namespace {

using Json = nlohmann::json;

bool ReadNumber(const Json& j, const char* key, const std::string& pointer, double min, double max,
                float& out, std::string& error) {
  // A missing key is no error: out keeps the default the caller put there.
  auto it = j.find(key);
  if (it == j.end()) return true;
  // A value that isn't a number becomes NaN, which fails both comparisons below, so a wrong type
  // and a value out of range get the same message.
  const double v = it->is_number() ? it->get<double>() : std::nan("");
  if (!(v >= min && v <= max)) {
    error = fmt::format("{}/{}: expected a number in {}..{}", pointer, key, min, max);
    return false;
  }
  out = static_cast<float>(v);
  return true;
}

// "A4" is 440 Hz; sharps and flats by "#" and "b". Zero when it is no pitch.
float PitchOf(const std::string& token) {
  // Indexed from A but counted in semitones above C, since octave numbers change at C.
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (token.size() < 2 || token[0] < 'A' || token[0] > 'G') return 0;
  int semitone = kSemitone[token[0] - 'A'];
  size_t i = 1;
  if (token[i] == '#' || token[i] == 'b') semitone += token[i++] == '#' ? 1 : -1;
  if (i + 1 != token.size() || token[i] < '0' || token[i] > '8') return 0;
  // "A4" gives 12 * 5 + 9 = 69, hence 440 Hz; "Bb3" gives 12 * 4 + 10 = 58, about 233 Hz. "Cb4"
  // gives 59, the same as "B3".
  const int midi = 12 * (token[i] - '0' + 1) + semitone;
  return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

// A note placed in steps from the start of its pattern; it becomes seconds only when Parse expands
// the song.
struct PatternNote {
  int step = 0;
  int steps = 1;
  float frequency = 0;  // 0: the instrument's own ("x")
};

struct Pattern {
  int instrument = 0;
  // Counts every token, rests and holds included, so it is also the distance after which the
  // pattern repeats under a longer one.
  int steps = 0;
  std::vector<PatternNote> notes;
};

bool ParsePattern(const Json& j, const std::string& pointer, const std::map<std::string, int>& instruments,
                  Pattern& pattern, std::string& error) {
  if (!CheckKeys(j, pointer, {"instrument", "notes"}, error)) return false;
  auto instrument = j.find("instrument");
  auto named = instrument != j.end() && instrument->is_string()
                   ? instruments.find(instrument->get<std::string>())
                   : instruments.end();
  if (named == instruments.end()) {
    error = pointer + "/instrument: expected the name of an instrument";
    return false;
  }
  pattern.instrument = named->second;
  auto notes = j.find("notes");
  if (notes == j.end() || !notes->is_string()) {
    error = pointer + "/notes: expected a text of notes";
    return false;
  }
  std::istringstream tokens(notes->get<std::string>());
  std::string token;
  bool sounding = false;
  // Each token takes one step. "C4 - . x" gives C4 at step 0 lasting 2 steps, the instrument's own
  // pitch at step 3 lasting 1, and a pattern of 4 steps.
  for (; tokens >> token; ++pattern.steps) {
    if (token == ".") {
      sounding = false;
    } else if (token == "-") {
      // After a rest, or at the very start, there is no note to lengthen: the step passes in
      // silence.
      if (sounding) ++pattern.notes.back().steps;
    } else if (const float pitch = token == "x" ? 0 : PitchOf(token); pitch > 0 || token == "x") {
      pattern.notes.push_back({pattern.steps, 1, pitch});
      sounding = true;
    } else {
      error =
          fmt::format("{}/notes: '{}' (step {}) is not a note, x, - or .", pointer, token, pattern.steps + 1);
      return false;
    }
  }
  // An empty pattern would never advance the loop in Parse that repeats it to fill a section.
  if (pattern.steps == 0) {
    error = pointer + "/notes: no steps";
    return false;
  }
  return true;
}

struct SongEntry {
  std::string section;
  int transpose = 0;
  int repeat = 1;
};

bool ParseSongEntry(const Json& j, const std::string& pointer, SongEntry& entry, std::string& error) {
  // A bare name is short for the section played once, untransposed.
  if (j.is_string()) {
    entry.section = j.get<std::string>();
    return true;
  }
  if (!CheckKeys(j, pointer, {"section", "transpose", "repeat"}, error)) return false;
  auto section = j.find("section");
  if (section == j.end() || !section->is_string()) {
    error = pointer + "/section: expected the name of a section";
    return false;
  }
  entry.section = section->get<std::string>();
  float transpose = 0, repeat = 1;
  if (!ReadNumber(j, "transpose", pointer, -24, 24, transpose, error) ||
      !ReadNumber(j, "repeat", pointer, 1, 64, repeat, error))
    return false;
  // Fractions are cut toward zero, so 2.7 becomes 2 and -2.7 becomes -2. The range check comes
  // first, which keeps repeat at 1 or more.
  entry.transpose = static_cast<int>(transpose);
  entry.repeat = static_cast<int>(repeat);
  return true;
}

// Fixed-seed noise, so a piece renders the same samples on every load.
struct Noise {
  // Must not be zero: the shifts and XORs would then give zero forever. RenderNote sets the lowest
  // bit of the seed for this reason.
  uint32_t state;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

// Takes phase as a fraction of one cycle, from 0 up to 1. Noise has no shape over a cycle, so
// RenderNote makes it itself and doesn't come here for it.
float Wave(Waveform wave, double phase, float duty) {
  switch (wave) {
    case Waveform::Square:
      return phase < duty ? 1.0f : -1.0f;
    case Waveform::Saw:
      return static_cast<float>(2 * phase - 1);
    case Waveform::Sine:
      return static_cast<float>(std::sin(2 * std::numbers::pi * phase));
    case Waveform::Triangle:
      return static_cast<float>(4 * std::abs(phase - 0.5) - 1);
    case Waveform::Noise:
      return 0;
  }
  return 0;
}

// Adds one note into `mix`, wrapping past the end to the start.
void RenderNote(const MusicNote& note, const MusicInstrument& inst, uint32_t seed, std::vector<float>& mix) {
  constexpr double kDt = 1.0 / SoundPreset::kSampleRate;
  // The release follows the held part and may run past the note's length: 0.5 s with hold 0.8 and
  // release 0.2 sounds for 0.4 + 0.2 = 0.6 s, overlapping what comes next.
  const double held = note.length * inst.hold;
  const auto count = static_cast<size_t>((held + inst.release) * SoundPreset::kSampleRate);
  const auto first = static_cast<size_t>(std::llround(note.start * SoundPreset::kSampleRate));
  Noise noise{seed | 1u};
  float noiseValue = noise.Next();
  double phase = 0, noiseClock = 0;
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) * kDt;
    // slide is in Hz per second; the floor keeps a downward one from reaching zero or running the
    // phase backwards.
    const double frequency = std::max(20.0, note.frequency + inst.slide * t);
    float level = 1;
    if (t < inst.attack) {
      level = static_cast<float>(t / inst.attack);
    } else if (t > held) {
      // Parse accepts no release below 0.001 and no attack below 0.0005, so neither division meets
      // a zero.
      const float left = 1 - static_cast<float>((t - held) / inst.release);
      level = left * left;  // a rounder fall than a straight line
    }
    float value = 0;
    if (inst.wave == Waveform::Noise) {
      value = noiseValue;
      // Noise holds each random value for half a period, so frequency sets how bright it is: 1000
      // Hz draws 2000 new values a second.
      noiseClock += 2.0 * frequency * kDt;
      if (noiseClock >= 1) {
        noiseClock -= std::floor(noiseClock);
        noiseValue = noise.Next();
      }
    } else {
      value = Wave(inst.wave, phase, inst.duty);
      phase += frequency * kDt;
      if (phase >= 1) phase -= std::floor(phase);
    }
    // The tail of a late note lands on the opening samples, so it carries on when the piece is
    // looped. The buffer must not be empty, or the remainder would divide by zero.
    mix[(first + i) % mix.size()] += value * level * inst.volume;
  }
}

}  // namespace

bool MusicScore::Parse(const Json& j, std::string& error) {
  instruments_.clear();
  notes_.clear();
  length_ = 0;
  volume_ = 1;
  if (!CheckKeys(j, "", {"music", "description"}, error)) return false;
  // The key must be present: at() throws on a missing one instead of filling error.
  const Json& m = j.at("music");
  if (!CheckKeys(m, "/music",
                 {"tempo", "stepsPerBeat", "volume", "instruments", "patterns", "sections", "song"}, error))
    return false;
  float tempo = 120, stepsPerBeat = 4;
  if (!ReadNumber(m, "tempo", "/music", 30, 300, tempo, error) ||
      !ReadNumber(m, "stepsPerBeat", "/music", 1, 16, stepsPerBeat, error) ||
      !ReadNumber(m, "volume", "/music", 0, 1, volume_, error))
    return false;
  // At tempo 120 with 4 steps to a beat, a step lasts 60 / 120 / 4 = 0.125 s. A fractional
  // stepsPerBeat is rounded down, and its minimum of 1 keeps the divisor above zero.
  const double stepSeconds = 60.0 / tempo / std::floor(stepsPerBeat);

  std::map<std::string, int> instrumentIndex;
  auto instruments = m.find("instruments");
  if (instruments == m.end() || !instruments->is_object() || instruments->empty()) {
    error = "/music/instruments: expected an object of instruments";
    return false;
  }
  for (auto& [name, def] : instruments->items()) {
    const std::string pointer = "/music/instruments/" + name;
    MusicInstrument inst;
    if (!CheckKeys(def, pointer,
                   {"wave", "frequency", "slide", "attack", "release", "hold", "volume", "duty"}, error) ||
        !ReadWave(def, pointer, inst.wave, error) ||
        !ReadNumber(def, "frequency", pointer, 20, 20000, inst.frequency, error) ||
        !ReadNumber(def, "slide", pointer, -100000, 100000, inst.slide, error) ||
        !ReadNumber(def, "attack", pointer, 0.0005, 2, inst.attack, error) ||
        !ReadNumber(def, "release", pointer, 0.001, 4, inst.release, error) ||
        !ReadNumber(def, "hold", pointer, 0, 1, inst.hold, error) ||
        !ReadNumber(def, "volume", pointer, 0, 1, inst.volume, error) ||
        !ReadNumber(def, "duty", pointer, 0.05, 0.95, inst.duty, error))
      return false;
    // Patterns and notes keep this index into instruments_, which stays valid as the vector grows.
    instrumentIndex[name] = static_cast<int>(instruments_.size());
    instruments_.push_back(inst);
  }

  // Sections point at the patterns stored here. A std::map doesn't move its elements, and the
  // pointers are used only within this call.
  std::map<std::string, Pattern> patterns;
  auto patternDefs = m.find("patterns");
  if (patternDefs == m.end() || !patternDefs->is_object()) {
    error = "/music/patterns: expected an object of patterns";
    return false;
  }
  for (auto& [name, def] : patternDefs->items())
    if (!ParsePattern(def, "/music/patterns/" + name, instrumentIndex, patterns[name], error)) return false;

  std::map<std::string, std::vector<const Pattern*>> sections;
  auto sectionDefs = m.find("sections");
  if (sectionDefs == m.end() || !sectionDefs->is_object()) {
    error = "/music/sections: expected an object of sections";
    return false;
  }
  for (auto& [name, def] : sectionDefs->items()) {
    const std::string pointer = "/music/sections/" + name;
    if (!def.is_array() || def.empty()) {
      error = pointer + ": expected a list of pattern names";
      return false;
    }
    for (size_t i = 0; i < def.size(); ++i) {
      auto found = def[i].is_string() ? patterns.find(def[i].get<std::string>()) : patterns.end();
      if (found == patterns.end()) {
        error = fmt::format("{}/{}: expected the name of a pattern", pointer, i);
        return false;
      }
      sections[name].push_back(&found->second);
    }
  }

  auto song = m.find("song");
  if (song == m.end() || !song->is_array() || song->empty()) {
    error = "/music/song: expected a list of sections";
    return false;
  }
  int step = 0;
  double sounding = 0;  // seconds of all notes together, which is what rendering costs
  for (size_t i = 0; i < song->size(); ++i) {
    const std::string pointer = fmt::format("/music/song/{}", i);
    SongEntry entry;
    if (!ParseSongEntry((*song)[i], pointer, entry, error)) return false;
    auto section = sections.find(entry.section);
    if (section == sections.end()) {
      error = fmt::format("{}: '{}' is not a section", pointer, entry.section);
      return false;
    }
    int steps = 0;
    // The longest pattern sets the section's length and shorter ones repeat under it. Beside one
    // of 16 steps, a pattern of 6 starts at 0, 6 and 12, and its last round is cut after 4 steps.
    for (const Pattern* p : section->second) steps = std::max(steps, p->steps);
    const float shift = static_cast<float>(std::pow(2.0, entry.transpose / 12.0));
    // Checked as the song grows, so a file that asks for hours of notes is
    // refused before they take the memory.
    if ((step + static_cast<double>(steps) * entry.repeat) * stepSeconds > kMaxSeconds) {
      error = fmt::format("/music/song: the piece lasts more than {} s", kMaxSeconds);
      return false;
    }
    for (int r = 0; r < entry.repeat; ++r, step += steps)
      for (const Pattern* p : section->second)
        for (int from = 0; from < steps; from += p->steps)
          for (const PatternNote& n : p->notes) {
            // Stopping here relies on the notes being in step order, as ParsePattern adds them.
            if (from + n.step >= steps) break;
            // A note held over the section's end is shortened: from 12, step 3 and 3 steps in a
            // section of 16 leave 1 step. Its release still rings on.
            const int length = std::min(n.steps, steps - from - n.step);
            const MusicInstrument& inst = instruments_[p->instrument];
            // An "x" note takes the instrument's own frequency and ignores the transposition, so
            // drums keep their sound when a section is shifted.
            const float frequency = n.frequency > 0 ? n.frequency * shift : inst.frequency;
            notes_.push_back(
                {p->instrument, frequency, (step + from + n.step) * stepSeconds, length * stepSeconds});
            // The same held time plus release that RenderNote works through, so the limit below
            // follows the real cost even when many notes overlap.
            sounding += length * stepSeconds * inst.hold + inst.release;
          }
    if (sounding > kMaxSoundingSeconds) {
      error = fmt::format("/music/song: the notes sound for more than {} s in all", kMaxSoundingSeconds);
      return false;
    }
  }
  length_ = step * stepSeconds;
  return true;
}

size_t MusicScore::SampleCount() const {
  return static_cast<size_t>(std::llround(length_ * SoundPreset::kSampleRate));
}

std::vector<int16_t> MusicScore::Synthesize() const {
  // At least one element, so that RenderNote has something to wrap around even if the length
  // rounds to no samples.
  std::vector<float> mix(std::max<size_t>(SampleCount(), 1), 0.0f);
  uint32_t seed = 0x9E3779B9u;
  for (const MusicNote& note : notes_) {
    RenderNote(note, instruments_[static_cast<size_t>(note.instrument)], seed, mix);
    // Each note gets a seed that depends only on its place in the list, so repeated noise hits
    // differ from one another yet come out the same on every render. Unsigned overflow simply
    // wraps.
    seed = seed * 1664525u + 1013904223u;
  }
  // tanh stays within -1..1, so results stay within 32000 either way and fit 16 bits however many
  // notes overlap. At volume 1 a sum of 0.5 gives about 14788 and a sum of 3 about 31842.
  std::vector<int16_t> samples(SampleCount());
  // A soft limit instead of a hard clip where voices pile up.
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<int16_t>(std::lround(std::tanh(mix[i] * volume_) * 32000.0f));
  return samples;
}

}  // namespace rt
