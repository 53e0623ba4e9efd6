// Music from patterns, sections and a song: what the notes expand to, what a
// broken score says, and that the shipped loops are long and varied.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/audio/MusicScore.h"

namespace rt {
namespace {

// Parses scores from JSON and checks the timed notes they expand to, the errors they give and the
// samples they make. Score wraps a test's patterns, sections and song in a fixed head with a bass
// and a drum; at 120 beats a minute and two steps a beat, a step lasts 60 / 120 / 2 = 0.25 s.
// Length, Notes and Synthesize are read only after Parse has succeeded. The last two tests use
// whole scores instead: one written out in place, the others read from the source folder.
nlohmann::json Score(const std::string& music) {
  return nlohmann::json::parse(R"({"music": {"tempo": 120, "stepsPerBeat": 2,
      "instruments": {"bass": {"wave": "triangle"}, "drum": {"wave": "noise", "frequency": 3000}}, )" +
                               music + "}}");
}

TEST(MusicScoreTest, PatternsSectionsAndTheSongExpandToTimedNotes) {
  MusicScore score;
  std::string error;
  // A quarter of a second a step; the drum's one step repeats under the
  // bass's four; the second entry is repeated twice, a fifth (7 semitones) up.
  ASSERT_TRUE(score.Parse(Score(R"("patterns": {"walk": {"instrument": "bass", "notes": "A2 - . E3"},
                                                 "beat": {"instrument": "drum", "notes": "x"}},
                                   "sections": {"verse": ["walk", "beat"]},
                                   "song": ["verse", {"section": "verse", "transpose": 7, "repeat": 2}])"),
                          error))
      << error;
  // A verse is as long as its longest pattern, 4 steps or 1 s, and is played 1 + 2 times.
  EXPECT_DOUBLE_EQ(score.Length(), 3.0);
  EXPECT_EQ(score.SampleCount(), static_cast<size_t>(3 * SoundPreset::kSampleRate));
  // Notes come one pass of the section after another, and within a pass pattern by pattern: 0 and
  // 1 are the bass, 2 to 5 the drum, 6 opens the second pass and 12 the third.
  const std::vector<MusicNote>& notes = score.Notes();
  // A hold lengthens the note before it and a rest adds none, so the bass has 2 notes a pass; the
  // drum has 4.
  ASSERT_EQ(notes.size(), 3u * (2 + 4));
  EXPECT_NEAR(notes[0].frequency, 110, 0.01);  // A2, held for two steps
  EXPECT_DOUBLE_EQ(notes[0].length, 0.5);
  // The fourth step starts after three: 3 * 0.25 = 0.75 s.
  EXPECT_DOUBLE_EQ(notes[1].start, 0.75);  // E3 after the rest
  EXPECT_NEAR(notes[1].frequency, 164.81, 0.01);
  EXPECT_DOUBLE_EQ(notes[5].start, 0.75);  // the drum on every step
  EXPECT_FLOAT_EQ(notes[5].frequency, 3000);
  EXPECT_DOUBLE_EQ(notes[6].start, 1.0);
  // Twelve semitones double the frequency, so seven turn 110 Hz into about 164.81 Hz, the E3 of
  // the first pass.
  EXPECT_NEAR(notes[6].frequency, 110 * std::pow(2.0, 7 / 12.0), 0.01);
  EXPECT_FLOAT_EQ(notes[8].frequency, 3000) << "drums keep their pitch";
  EXPECT_DOUBLE_EQ(notes[12].start, 2.0) << "the repeat";
}

TEST(MusicScoreTest, ABrokenScoreNamesThePlaceAndTheReason) {
  // Each pair is the music and the whole error expected. The path counts list entries from 0, but
  // steps within notes count from 1, so H2 is step 2. Two limits are separate: the length of the
  // piece (4 * 64 passes of 4 s make 1024 s, over 300) and the sounding time of all notes added
  // up, which sixteen patterns at once drive up sixteen times as fast. In the last case the song
  // names a section that does not exist, yet the unknown key is what gets reported.
  const std::pair<const char*, const char*> cases[] = {
      {R"("patterns": {"p": {"instrument": "piano", "notes": "A2"}}, "sections": {"s": ["p"]}, "song": ["s"])",
       "/music/patterns/p/instrument: expected the name of an instrument"},
      {R"("patterns": {"p": {"instrument": "bass", "notes": "A2 H2"}}, "sections": {"s": ["p"]}, "song": ["s"])",
       "/music/patterns/p/notes: 'H2' (step 2) is not a note, x, - or ."},
      {R"("patterns": {"p": {"instrument": "bass", "notes": ""}}, "sections": {"s": ["p"]}, "song": ["s"])",
       "/music/patterns/p/notes: no steps"},
      {R"("patterns": {"p": {"instrument": "bass", "notes": "A2"}}, "sections": {"s": ["q"]}, "song": ["s"])",
       "/music/sections/s/0: expected the name of a pattern"},
      {R"("patterns": {"p": {"instrument": "bass", "notes": "A2"}}, "sections": {"s": ["p"]}, "song": ["t"])",
       "/music/song/0: 't' is not a section"},
      {R"("patterns": {"p": {"instrument": "bass", "notes": "A2"}}, "sections": {"s": ["p"]}, "song": [])",
       "/music/song: expected a list of sections"},
      {R"("patterns": {"p": {"instrument": "bass", "notes": "A2"}}, "sections": {"s": ["p"]},
          "song": [{"section": "s", "repeat": 0}])",
       "/music/song/0/repeat: expected a number in 1..64"},
      {R"("patterns": {"p": {"instrument": "bass", "notes": "A2 - - - - - - - - - - - - - - -"}},
          "sections": {"s": ["p"]}, "song": [{"section": "s", "repeat": 64}, {"section": "s", "repeat": 64},
                                             {"section": "s", "repeat": 64}, {"section": "s", "repeat": 64}])",
       "/music/song: the piece lasts more than 300 s"},
      {R"("patterns": {"p": {"instrument": "drum", "notes": "x"}, "q": {"instrument": "drum", "notes": "x"}},
          "sections": {"s": ["p", "q", "p", "q", "p", "q", "p", "q", "p", "q", "p", "q", "p", "q", "p", "q"]},
          "song": [{"section": "s", "repeat": 64}, {"section": "s", "repeat": 64}, {"section": "s", "repeat": 64},
                   {"section": "s", "repeat": 64}, {"section": "s", "repeat": 64}, {"section": "s", "repeat": 64},
                   {"section": "s", "repeat": 64}, {"section": "s", "repeat": 64}, {"section": "s", "repeat": 64},
                   {"section": "s", "repeat": 64}, {"section": "s", "repeat": 64}, {"section": "s", "repeat": 64},
                   {"section": "s", "repeat": 64}, {"section": "s", "repeat": 64}, {"section": "s", "repeat": 64},
                   {"section": "s", "repeat": 64}, {"section": "s", "repeat": 64}, {"section": "s", "repeat": 64},
                   {"section": "s", "repeat": 64}, {"section": "s", "repeat": 64}, {"section": "s", "repeat": 64},
                   {"section": "s", "repeat": 64}, {"section": "s", "repeat": 64}, {"section": "s", "repeat": 64}])",
       "/music/song: the notes sound for more than 5000 s in all"},
      {R"("patterns": {}, "sections": {}, "song": ["s"], "key": "A minor")", "/music/key: unknown setting"},
  };
  for (const auto& [music, expected] : cases) {
    MusicScore score;
    std::string error;
    EXPECT_FALSE(score.Parse(Score(music), error)) << music;
    // Compared whole, so a change of wording in the parser has to be made here too.
    EXPECT_EQ(error, expected);
  }
}

TEST(MusicScoreTest, ANoteRingingPastTheEndIsHeardAtTheStartSoTheLoopHasNoSeam) {
  MusicScore score;
  std::string error;
  // Four steps make a loop of 1 s. The bell starts at 0.75 s and its step ends exactly with the
  // loop, so its 0.2 s of release falls past the end.
  ASSERT_TRUE(score.Parse(nlohmann::json::parse(R"({"music": {"tempo": 120, "stepsPerBeat": 2,
      "instruments": {"bell": {"wave": "sine", "release": 0.2, "hold": 1}},
      "patterns": {"p": {"instrument": "bell", "notes": ". . . A4"}}, "sections": {"s": ["p"]}, "song": ["s"]}})"),
                          error))
      << error;
  const std::vector<int16_t> samples = score.Synthesize();
  // The buffer stays one second long: the release does not lengthen it.
  ASSERT_EQ(samples.size(), static_cast<size_t>(SoundPreset::kSampleRate));
  auto loudest = [&](size_t from, size_t to) {
    int m = 0;
    for (size_t i = from; i < to; ++i) m = std::max(m, std::abs(static_cast<int>(samples[i])));
    return m;
  };
  EXPECT_GT(loudest(0, 2000), 1000) << "the release wraps to the start";
  // This stretch lies after the wrapped release has died away and before the bell starts, three
  // quarters into the buffer. Exactly 0 means that nothing else leaks in.
  EXPECT_EQ(loudest(10000, 20000), 0) << "silence between";
  EXPECT_EQ(score.Synthesize(), samples) << "deterministic";
}

TEST(MusicScoreTest, TheShippedLoopsLastAMinuteOrMoreAndDoNotRepeatOneSection) {
  // File names without their extension; a renamed file must be renamed here too.
  for (const char* name : {"background_loop", "run_loop"}) {
    std::ifstream in(std::filesystem::path(SKYBOLT_SOURCE_DIR) / "assets/sounds" /
                     (std::string(name) + ".json"));
    // A missing or malformed file makes parse throw, which fails the test at this point.
    const nlohmann::json json = nlohmann::json::parse(in);
    ASSERT_TRUE(MusicScore::IsMusic(json)) << name;
    MusicScore score;
    std::string error;
    ASSERT_TRUE(score.Parse(json, error)) << name << ": " << error;
    EXPECT_GE(score.Length(), 60) << name;
    // A set, so a section that comes back later in the song counts once. Song entries are either a
    // bare name or an object with a section, and both forms are read.
    std::set<std::string> sections;
    for (const auto& entry : json["music"]["song"])
      sections.insert(entry.is_string() ? entry.get<std::string>() : entry["section"].get<std::string>());
    EXPECT_GE(sections.size(), 5u) << name << ": variation, not one loop";
    const std::vector<int16_t> samples = score.Synthesize();
    // Widened to int first, because the size of -32768 does not fit in 16 bits.
    const auto loud = [](int16_t s) { return std::abs(static_cast<int>(s)); };
    const auto peak = std::max_element(samples.begin(), samples.end(),
                                       [&loud](int16_t a, int16_t b) { return loud(a) < loud(b); });
    // Guards against a loop that parses well but comes out silent or too faint.
    EXPECT_GT(loud(*peak), 8000) << name << " is heard";
    // Voices piling up reach the soft limit now and then, never for long.
    const auto limited =
        std::count_if(samples.begin(), samples.end(), [&loud](int16_t s) { return loud(s) > 28000; });
    // Fewer than one sample in a thousand may be louder than 28000: in a million samples, at most
    // 999.
    EXPECT_LT(limited, static_cast<long>(samples.size() / 1000)) << name;
  }
}

}  // namespace
}  // namespace rt
