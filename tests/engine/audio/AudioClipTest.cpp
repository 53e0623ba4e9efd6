// Clips: presets synthesised at load, WAV files, the data codec and the cache.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "engine/app/App.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundPreset.h"

namespace rt {
namespace {

using nlohmann::json;

// Follows a sound from its JSON text to a loaded clip. The first tests parse presets and inspect
// the rendered samples or the error text, with no App involved. The fixture tests write files into
// a temporary assets folder and load them through the field codec, which needs a live App; they
// check which data is shared between loads, between Apps and after a file changes. The last test
// loads the sounds of the real assets folder.
TEST(SoundPresetTest, RendersTheEnvelopeAtTheRightLength) {
  SoundPreset preset;
  std::string error;
  ASSERT_TRUE(preset.Parse(json::parse(R"({"wave": "saw", "frequency": 220, "attack": 0.1,
                                           "sustain": 0.2, "decay": 0.1, "volume": 0.5})"),
                           error))
      << error;
  std::vector<int16_t> samples = preset.Synthesize();
  // Attack, sustain and decay add up: 0.1 + 0.2 + 0.1 = 0.4 s, which is 17640 samples at 44100 Hz.
  ASSERT_EQ(samples.size(), static_cast<size_t>(0.4 * SoundPreset::kSampleRate));
  // Gives the largest absolute sample between two times in seconds, with the end excluded.
  auto peak = [&](float from, float to) {
    int m = 0;
    for (size_t i = static_cast<size_t>(from * SoundPreset::kSampleRate);
         i < static_cast<size_t>(to * SoundPreset::kSampleRate); ++i)
      m = std::max(m, std::abs(static_cast<int>(samples[i])));
    return m;
  };
  // A straight rise to 16384 over 0.1 s would be at about 1638 after 0.01 s, so 2000 leaves a
  // little room.
  EXPECT_LT(peak(0, 0.01f), 2000) << "the attack rises from silence";
  // The window lies inside the sustain, which runs from 0.1 s to 0.3 s. Half of the 16-bit full
  // scale of 32767 is about 16384.
  EXPECT_NEAR(peak(0.15f, 0.25f), 16384, 400) << "full level is the volume";
  // These are the last 5 ms of a 0.1 s decay; a straight fall has 5% of 16384 left there, about
  // 819.
  EXPECT_LT(peak(0.395f, 0.4f), 1000) << "the decay falls to silence";
  EXPECT_EQ(preset.Synthesize(), samples) << "rendering is deterministic";
}

TEST(SoundPresetTest, EveryWaveAndASequenceRender) {
  for (const char* wave : {"square", "saw", "sine", "triangle", "noise"}) {
    SoundPreset preset;
    std::string error;
    json j = {{"wave", wave}, {"frequency", 600}, {"slide", -800}, {"sustain", 0.05}};
    ASSERT_TRUE(preset.Parse(j, error)) << wave << ": " << error;
    std::vector<int16_t> samples = preset.Synthesize();
    // 8000 is about a quarter of full scale, so a wave that renders as faint noise fails too.
    EXPECT_TRUE(std::any_of(samples.begin(), samples.end(), [](int16_t s) { return std::abs(s) > 8000; }))
        << wave << " is not silent";
  }
  SoundPreset sequence;
  std::string error;
  ASSERT_TRUE(sequence.Parse(json::parse(R"({"volume": 0.5, "sequence": [
      {"sustain": 0.1, "attack": 0, "decay": 0}, {"sustain": 0.2, "attack": 0, "decay": 0.1}]})"),
                             error));
  // Steps follow one another: 0.1 s for the first, then 0.2 + 0.1 s for the second. Overlaid steps
  // would give 0.3 s.
  EXPECT_NEAR(sequence.Length(), 0.4, 1e-6);
  EXPECT_EQ(sequence.Synthesize().size(), static_cast<size_t>(0.4 * SoundPreset::kSampleRate));
}

TEST(SoundPresetTest, BrokenPresetsNameTheSettingAndTheReason) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Each error is a fragment to look for, mostly the path of the setting and the reason. Steps
  // count from 0, so /sequence/1/wave is the second step's wave. 50 s and 20 s are refused for
  // their sum of 70 s, not one by one. Beside a sequence, a top-level `wave` is an unknown
  // setting.
  const Case cases[] = {
      {R"([1, 2])", "/: expected an object"},
      {R"({"wave": "organ"})", "/wave: expected one of"},
      {R"({"frequency": "high"})", "/frequency: expected a number"},
      {R"({"frequency": 5})", "/frequency: 5 is outside"},
      {R"({"sustain": -1})", "/sustain: -1 is outside"},
      {R"({"volume": 2})", "/volume: 2 is outside"},
      {R"({"pitch": 3})", "/pitch: unknown setting"},
      {R"({"attack": 0, "sustain": 0, "decay": 0})", "no length"},
      {R"({"sustain": 50, "decay": 20})", "more than 60 s"},
      {R"({"sequence": []})", "/sequence: expected a non-empty array"},
      {R"({"sequence": [{"sustain": 0.1}, {"wave": 3}]})", "/sequence/1/wave"},
      {R"({"sequence": [{"sustain": 0.1}], "wave": "saw"})", "/wave: unknown setting"},
  };
  for (const Case& c : cases) {
    SoundPreset preset;
    std::string error;
    EXPECT_FALSE(preset.Parse(json::parse(c.text), error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
  }
  for (const char* bound : {R"({"duty": 0.05})", R"({"duty": 0.95})", R"({"frequency": 20000})"}) {
    SoundPreset preset;
    std::string error;
    EXPECT_TRUE(preset.Parse(json::parse(bound), error))
        << bound << " is a bound, inside the range: " << error;
  }
}

// Gives each test an App on its own temporary folder, named after the test so that tests do not
// meet each other's files.
class AudioClipTest : public ::testing::Test {
 protected:
  // Also called in the middle of a test to start a second App. It empties the folder, so sound
  // files have to be written again afterwards.
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("skybolt_clip_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "assets/sounds");
    AppOptions options;
    options.headless = true;
    options.assetsDir = dir_ / "assets";
    options.dataDir = dir_ / "data";
    options.startScene = -1;
    app_ = std::make_unique<App>(options);
  }
  void TearDown() override {
    // The App goes first, while the folders it was given still exist.
    app_.reset();
    std::filesystem::remove_all(dir_);
  }
  // Binary mode keeps the bytes of WAV files as they are. Tests call this after the App has
  // started, so a load has to find files that appeared later.
  void Write(const std::string& file, const std::string& text) {
    std::ofstream(dir_ / "assets/sounds" / file, std::ios::binary) << text;
  }
  // Goes through the codec that scene data uses. `error` is overwritten on success as well, so no
  // text from an earlier call remains.
  bool Read(const json& j, AudioClip& clip, std::string& error) {
    BindContext ctx;
    bool ok = FieldCodec<AudioClip>::Read(j, clip, ctx);
    error = ctx.error;
    return ok;
  }
  std::filesystem::path dir_;
  std::unique_ptr<App> app_;
};

TEST_F(AudioClipTest, DataNamesAClipThatIsLoadedOnceAndShared) {
  Write("blip.json", R"({"sustain": 0.2, "attack": 0, "decay": 0})");
  AudioClip a, b;
  std::string error;
  ASSERT_TRUE(Read("sounds/blip", a, error)) << error;
  ASSERT_TRUE(Read("sounds/blip", b, error)) << error;
  EXPECT_EQ(a.name(), "sounds/blip");
  EXPECT_NEAR(a.length(), 0.2, 1e-6);
  EXPECT_EQ(a.data(), b.data()) << "a second load (a scene reload) reuses the synthesised clip";
  EXPECT_EQ(FieldCodec<AudioClip>::Write(a), json("sounds/blip"));

  // JSON null is a valid value that means no clip: it empties a clip that was set, and is written
  // back as null.
  ASSERT_TRUE(Read(nullptr, a, error));
  EXPECT_FALSE(a);
  EXPECT_EQ(FieldCodec<AudioClip>::Write(a), json(nullptr));
}

// A clip's samples are its preset's, rendered once for the process whichever
// App loads it; a file written anew is a new preset, never the old samples.
TEST_F(AudioClipTest, SamplesAreThePresetsRenderedOncePerProcess) {
  const std::string text = R"({"wave": "sine", "frequency": 330, "attack": 0, "sustain": 0.1, "decay": 0})";
  Write("hum.json", text);
  AudioClip clip;
  std::string error;
  ASSERT_TRUE(Read("sounds/hum", clip, error)) << error;
  SoundPreset preset;
  ASSERT_TRUE(preset.Parse(json::parse(text), error));
  const std::vector<int16_t> expected = preset.Synthesize();
  const ClipSamples& samples = clip.data()->samples;
  // Keep this ahead of the next check, which reads the samples; after that the size would no
  // longer show that the count is known without rendering.
  EXPECT_EQ(samples.size(), expected.size()) << "known before rendering";
  EXPECT_EQ(std::vector<int16_t>(samples.begin(), samples.end()), expected);
  EXPECT_FLOAT_EQ(clip.length(), static_cast<float>(expected.size()) / SoundPreset::kSampleRate);

  // `clip` is held past the end of its App on purpose: its data is compared with the new App's
  // below, so a clip has to keep its data alive.
  app_.reset();
  SetUp();
  Write("hum.json", text);
  AudioClip again;
  ASSERT_TRUE(Read("sounds/hum", again, error)) << error;
  EXPECT_NE(again.data(), clip.data()) << "a new App has its own clips";
  // Equal addresses prove that the samples are shared; equal values could come from rendering
  // twice.
  EXPECT_EQ(again.data()->samples.Get().data(), samples.Get().data()) << "and the process's samples";

  app_.reset();
  SetUp();
  // Same name, but a sustain of 0.2 s instead of 0.1 s: 8820 samples, not 4410. A cache that went
  // by the file name alone would return the old ones.
  Write("hum.json", R"({"wave": "sine", "frequency": 330, "attack": 0, "sustain": 0.2, "decay": 0})");
  ASSERT_TRUE(Read("sounds/hum", again, error)) << error;
  EXPECT_EQ(again.data()->samples.size(), 2 * expected.size()) << "the file as it is now";
}

TEST_F(AudioClipTest, LoadErrorsNameTheFileAndTheReason) {
  Write("broken.json", R"({"wave": "square", )");
  Write("odd.json", R"({"wave": "kazoo"})");
  Write("fake.wav", "RIFF nonsense");
  struct Case {
    json value;
    std::string error;
  };
  // The missing sound's message goes on after "or", as more than one file name is tried. The
  // number 42 fails before any file is looked for by name.
  const Case cases[] = {
      {json("sounds/missing"), "sounds/missing.json or"},
      {json("sounds/broken"), "broken.json: not valid JSON"},
      {json("sounds/odd"), "odd.json: /wave: expected one of"},
      {json("sounds/fake"), "fake.wav: not a readable WAV file"},
      {json(42), "expected a sound name"},
  };
  for (const Case& c : cases) {
    AudioClip clip;
    std::string error;
    EXPECT_FALSE(Read(c.value, clip, error)) << c.value;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.value << " gave: " << error;
    EXPECT_FALSE(clip);
  }
}

TEST_F(AudioClipTest, WavFilesLoadWithTheirLength) {
  // 0.25 s of 16-bit stereo at 22050 Hz, written by SDL's own format rules.
  const int rate = 22050, channels = 2, frames = rate / 4;
  std::string wav;
  // Appends the low `bytes` bytes of a value, lowest first, as WAV wants: put(16, 4) gives 10 00
  // 00 00 in hex.
  auto put = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) wav.push_back(static_cast<char>(v >> (8 * i)));
  };
  // 22050 / 4 is cut to 5512 frames; with 2 channels of 2 bytes each that makes 22048 bytes.
  const uint32_t data = frames * channels * 2;
  wav += "RIFF";
  // The RIFF size counts what follows it: 4 bytes for WAVE, 24 for the format chunk and 8 for the
  // data header make 36, plus the samples.
  put(36 + data, 4);
  wav += "WAVEfmt ";
  put(16, 4);
  // Format 1 is plain PCM.
  put(1, 2);
  put(channels, 2);
  put(rate, 4);
  put(rate * channels * 2, 4);
  put(channels * 2, 2);
  put(16, 2);
  wav += "data";
  put(data, 4);
  wav.append(data, '\0');
  Write("beep.wav", wav);
  AudioClip clip;
  std::string error;
  ASSERT_TRUE(Read("sounds/beep", clip, error)) << error;
  // 5512 frames last 0.24998 s, hence the tolerance.
  EXPECT_NEAR(clip.length(), 0.25, 1e-4);
  // A name that already has its extension has to load as well.
  ASSERT_TRUE(Read("sounds/beep.wav", clip, error)) << error;
}

TEST(ShippedSoundsTest, EveryPresetInTheAssetsLoads) {
  AppOptions options;
  options.headless = true;
  options.dataDir = std::filesystem::temp_directory_path() / "skybolt_shipped_sounds";
  options.startScene = -1;
  App app(options);
  int count = 0;
  for (auto& entry : std::filesystem::directory_iterator(app.AssetsDir() / "sounds")) {
    const std::string stem = entry.path().stem().string();
    std::string error;
    AudioClip clip = AudioSystem::Current()->LoadClip("sounds/" + stem, error);
    EXPECT_TRUE(clip) << error;
    EXPECT_GT(clip.length(), 0.02f) << stem;
    ++count;
  }
  // Without a minimum, an empty folder would pass, as the loop would check nothing.
  EXPECT_GE(count, 9);
  std::filesystem::remove_all(options.dataDir);
}

}  // namespace
}  // namespace rt
