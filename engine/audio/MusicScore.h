#pragma once
// MusicScore: a looping piece of music described in data and synthesised with
// the same retro waves as the effects. A piece is built from patterns (one
// instrument's notes over a few bars), sections (patterns played together) and
// a song (sections in order, each maybe repeated or transposed), so a minute or
// more of music is a page of data and never repeats the same two bars:
//
//   { "music": { "tempo": 96, "stepsPerBeat": 4, "volume": 0.5,
//       "instruments": { "bass": { "wave": "triangle", "attack": 0.01, "release": 0.1 } },
//       "patterns": { "walk": { "instrument": "bass", "notes": "A2 - - . E2 - A2 ." } },
//       "sections": { "verse": ["walk"] },
//       "song": ["verse", { "section": "verse", "transpose": 5, "repeat": 2 }] } }
//
// Notes, one a step: a pitch ("A2", "F#3", "Bb4"), "x" (the instrument's own
// pitch: drums), "-" (the note before goes on) or "." (silence). Within a
// section, a shorter pattern repeats to the length of the longest. Release
// tails wrap around the end, so the loop has no seam.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/SoundPreset.h"

namespace rt {

struct MusicInstrument {
  Waveform wave = Waveform::Square;
  float frequency = 440;  // Hz, for "x" notes
  float slide = 0;        // Hz per second from each note's start (drums)
  float attack = 0.005f;  // seconds
  float release = 0.08f;  // seconds of fall after the note ends
  float hold = 0.9f;      // fraction of the note's length it sounds before releasing
  float volume = 1;       // 0..1
  float duty = 0.5f;      // square waves only
};

struct MusicNote {
  int instrument = 0;
  float frequency = 440;
  double start = 0;   // seconds from the start of the piece
  double length = 0;  // seconds, before the release
};

class MusicScore {
 public:
  static constexpr float kMaxSeconds = 300;
  // Bounds the work of rendering (a second or two on a worker).
  static constexpr float kMaxSoundingSeconds = 5000;

  // Whether a sound file's JSON is a piece of music rather than an effect preset.
  static bool IsMusic(const nlohmann::json& j) { return j.is_object() && j.contains("music"); }
  // Reads a piece; on failure returns false and sets `error` to the JSON pointer and reason.
  bool Parse(const nlohmann::json& j, std::string& error);
  // Seconds of one pass through the song.
  double Length() const { return length_; }
  // How many samples Synthesize gives, known without rendering them.
  size_t SampleCount() const;
  // Renders one pass at SoundPreset::kSampleRate, mono. Deterministic; pure, so
  // it may run on a worker thread (a minute of music takes a few tens of ms).
  std::vector<int16_t> Synthesize() const;
  const std::vector<MusicNote>& Notes() const { return notes_; }

 private:
  std::vector<MusicInstrument> instruments_;
  std::vector<MusicNote> notes_;
  double length_ = 0;
  float volume_ = 1;
};

}  // namespace rt
