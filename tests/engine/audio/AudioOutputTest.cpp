// The device output (SDL's dummy audio driver stands in for a sound card) and the
// fall back to silence when no device opens.
#include <SDL_timer.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/app/App.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerOutput.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/support/WarningCapture.h"

namespace rt {
namespace {

// Runs the audio system and the mixer output against SDL drivers picked through SDL_AUDIODRIVER:
// the dummy one, one that does not exist, and ALSA. The fixture lays out a scratch assets folder
// with one tone and starts a headless App. A test must set the variable before it opens its
// output, since SDL reads it at that point. MakeSource gives a speaker with the tone loaded; tests
// play it, step time with Advance, and compare the source's state with the device output's counts.
class AudioOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Named after the running test, so that tests run side by side do not delete each other's
    // files.
    dir_ = std::filesystem::temp_directory_path() /
           ("skybolt_output_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir_ / "assets/sounds");
    // The tone lasts 0.4 s; the steps of time in the tests are chosen around that length.
    std::ofstream(dir_ / "assets/sounds/tone.json") << R"({"sustain": 0.4, "attack": 0, "decay": 0})";
    AppOptions options;
    options.headless = true;
    options.assetsDir = dir_ / "assets";
    options.dataDir = dir_ / "data";
    options.startScene = -1;
    app_ = std::make_unique<App>(options);
  }
  void TearDown() override {
    unsetenv("SDL_AUDIODRIVER");
    // The App goes before the folder, whose paths it was given.
    app_.reset();
    std::filesystem::remove_all(dir_);
  }
  AudioSource& MakeSource(AudioSystem& audio) {
    GameObject* go = World::Current().CreateObject("speaker", nullptr, true);
    auto* source = go->AddComponent<AudioSource>();
    // Set before construction is finished, so that the sound starts only when a test calls Play.
    source->playOnAwake = false;
    std::string error;
    source->clip = audio.LoadClip("sounds/tone", error);
    // EXPECT, not ASSERT: gtest's ASSERT macros return without a value, which does not compile in
    // a function that returns one.
    EXPECT_TRUE(source->clip) << error;
    World::Current().FinishConstruction(*go);
    return *source;
  }
  std::filesystem::path dir_;
  std::unique_ptr<App> app_;
};

TEST_F(AudioOutputTest, TheDeviceOutputMirrorsSourcesOntoChannels) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioSystem audio(dir_ / "assets", AudioSystem::Output::Device);
  ASSERT_FALSE(audio.IsSilent());
  AudioSource& a = MakeSource(audio);
  AudioSource& b = MakeSource(audio);
  ASSERT_NE(a.clip.data()->chunk, nullptr);

  a.Play();
  b.Play();
  EXPECT_EQ(audio.DeviceOutput().PlayingCount(), 2);
  b.Pause();
  EXPECT_EQ(audio.DeviceOutput().PausedCount(), 1);

  // The flag is static and reaches the channels at the next Advance. Source b is paused already,
  // so the count goes from 1 to 2. It must be cleared again, or it would carry over into later
  // tests in the same process.
  AudioListener::pause = true;
  audio.Advance(0.1f);
  EXPECT_EQ(audio.DeviceOutput().PausedCount(), 2);
  AudioListener::pause = false;
  audio.Advance(0.1f);
  EXPECT_EQ(audio.DeviceOutput().PausedCount(), 1) << "only the source paused on its own stays paused";

  a.volume = 0.5f;
  audio.Advance(0.1f);
  a.Stop();
  b.Stop();
  EXPECT_EQ(audio.DeviceOutput().PlayingCount(), 0);

  // Timing is ours, not the mixer's: a finished clip reads stopped right on time.
  a.Play();
  // 0.39 s is just short of the tone's 0.4 s, and the next step brings it to 0.41 s. No real time
  // passes, so the result does not hang on the driver's pace.
  audio.Advance(0.39f);
  EXPECT_TRUE(a.isPlaying());
  audio.Advance(0.02f);
  EXPECT_FALSE(a.isPlaying());
}

// From the first frame on the device opens on a worker; the first sound waits for it.
TEST_F(AudioOutputTest, TheDeviceOpenedDuringTheFirstFrameServesTheFirstSound) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioSystem audio(dir_ / "assets", AudioSystem::Output::Device);
  // Nothing in the test waits for the opening: the chunk and the playing channel below come out
  // right only if the audio system itself waits.
  audio.Run(Phase::Input);
  AudioSource& a = MakeSource(audio);
  ASSERT_NE(a.clip.data()->chunk, nullptr);
  a.Play();
  EXPECT_EQ(audio.DeviceOutput().PlayingCount(), 1);
  EXPECT_FALSE(audio.IsSilent());
}

// The dummy driver is a real device to SDL: it pulls buffers from our callback at its own pace.
TEST_F(AudioOutputTest, ChunksComeInTheDevicesFormatAndPlayOut) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  MixerOutput output;
  std::string reason;
  ASSERT_TRUE(output.Open(reason)) << reason;
  const SDL_AudioSpec& spec = output.DeviceSpec();
  // The sample values expected below hold only for this format and rate, where nothing is
  // converted or resampled.
  ASSERT_EQ(spec.format, AUDIO_S16SYS);
  ASSERT_EQ(spec.freq, 44100) << "the rate asked for";
  ASSERT_EQ(spec.channels, 2);
  struct Expected {
    const char* what;
    const SoundChunk* chunk;
    int channels;
    std::vector<int16_t> samples;
  };
  // A failed ASSERT leaves only this lambda, so a null chunk is not read and the test goes on to
  // the next case.
  auto check = [](const Expected& e) {
    ASSERT_NE(e.chunk, nullptr) << e.what;
    EXPECT_EQ(e.chunk->Channels(), e.channels) << e.what;
    // An empty list means the samples are not compared, as for the resampled chunk, whose exact
    // values depend on the resampler.
    if (!e.samples.empty()) {
      EXPECT_EQ(std::vector<int16_t>(e.chunk->Samples().begin(), e.chunk->Samples().end()), e.samples)
          << e.what;
    }
  };
  // The same two samples made by the game, and as mono and stereo 16-bit WAV files.
  auto wav = [](uint16_t channels, const std::vector<int16_t>& samples) {
    // Sizes are in bytes, two a sample: {1000, -1000} gives 4, and a stereo byte rate is 44100 * 2
    // * 2 = 176400.
    const auto data = static_cast<uint32_t>(samples.size() * 2);
    const uint32_t rate = 44100, byteRate = rate * 2 * channels;
    std::vector<uint8_t> file;
    auto put = [&file](uint32_t value, int bytes) {
      // WAV numbers are little-endian, so the low byte goes first: 44100 is 0xAC44 and is written
      // as 44 AC.
      for (int i = 0; i < bytes; ++i) file.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    auto tag = [&put](const char* t) {
      for (int i = 0; i < 4; ++i) put(static_cast<uint8_t>(t[i]), 1);
    };
    // The RIFF size leaves out its own tag and size field: 36 bytes of header follow them, then
    // the data, so 4 bytes of data give 40.
    tag("RIFF"), put(36 + data, 4), tag("WAVE"), tag("fmt "), put(16, 4), put(1, 2), put(channels, 2);
    put(rate, 4), put(byteRate, 4), put(2 * channels, 2), put(16, 2), tag("data"), put(data, 4);
    for (int16_t s : samples) put(static_cast<uint16_t>(s), 2);
    return file;
  };
  const SoundChunk* made = output.MakeChunk(std::vector<int16_t>{1000, -1000}, 44100);
  check({"made at the device's rate: kept as is", made, 1, {1000, -1000}});
  check({"a mono file", output.MakeChunkFromWav(wav(1, {1000, -1000}), reason), 1, {1000, -1000}});
  check({"a stereo file",
         output.MakeChunkFromWav(wav(2, {1000, -1000, 5, 6}), reason),
         2,
         {1000, -1000, 5, 6}});
  const SoundChunk* slower = output.MakeChunk(std::vector<int16_t>(1000, 1000), 22050);
  check({"made at half the rate", slower, 1, {}});
  // 1000 frames at 22050 Hz last as long as 2000 at 44100 Hz; the margin allows for the
  // resampler's edges.
  EXPECT_NEAR(static_cast<double>(slower->Frames()), 2000, 8) << "resampled to the device's rate";
  EXPECT_NEAR(slower->Samples()[1900], 1000, 30) << "up to its end";

  const uint8_t notWav[] = {'n', 'o', 'p', 'e'};
  EXPECT_EQ(output.MakeChunkFromWav(notWav, reason), nullptr);
  EXPECT_FALSE(reason.empty());

  ASSERT_GE(output.Play(made, false, 1.0f), 0);
  // Waits at most 400 * 5 ms = 2 s for the driver to pull the sound, and stops as soon as it has
  // played out.
  for (int i = 0; i < 400 && output.PlayingCount() > 0; ++i) SDL_Delay(5);
  EXPECT_EQ(output.PlayingCount(), 0) << "the device never took the sound";
  output.Close();
  EXPECT_EQ(output.Play(made, false, 1.0f), -1);
}

TEST_F(AudioOutputTest, NoAudioDeviceMeansSilenceAndOneWarning) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  // Must exist before the audio system, which gives its warning while it is constructed.
  test::WarningCapture warnings;
  AudioSystem audio(dir_ / "assets", AudioSystem::Output::Device);
  EXPECT_TRUE(audio.IsSilent());
  EXPECT_EQ(warnings.Count(), 1);
  EXPECT_NE(warnings.Last().find("No audio device"), std::string::npos) << warnings.Last();
  EXPECT_EQ(LogSinks::ErrorCount(), 0) << "a missing device is not a failure";

  AudioSource& a = MakeSource(audio);
  a.Play();
  // Without a device the source still keeps time: 0.2 s into a 0.4 s tone it is playing, and no
  // second warning comes.
  audio.Advance(0.2f);
  EXPECT_TRUE(a.isPlaying());
  EXPECT_NEAR(a.time(), 0.2, 1e-6);
  EXPECT_EQ(warnings.Count(), 1);
}

// What the process writes to standard error (fd 2, where C libraries print) while it lives.
class StderrCapture {
 public:
  // Works on the descriptor, not the stream, so C libraries are caught too. The flush sends
  // earlier text to the old target; dup keeps that target for later; dup2 then points 2 at the
  // file, which stays open after fd is closed.
  explicit StderrCapture(const std::filesystem::path& file) : file_(file) {
    std::fflush(stderr);
    saved_ = dup(2);
    int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, 2);
    close(fd);
  }
  std::string Text() {
    std::fflush(stderr);
    // Puts the real standard error back before reading, so capture ends with the first call to
    // Text.
    dup2(saved_, 2);
    std::ostringstream text;
    text << std::ifstream(file_).rdbuf();
    return text.str();
  }
  ~StderrCapture() {
    // Needed when a test returns before Text; after Text it changes nothing.
    dup2(saved_, 2);
    close(saved_);
  }

 private:
  std::filesystem::path file_;
  int saved_;
};

// Without a sound card, ALSA's library prints its failed probes unless told not to.
TEST_F(AudioOutputTest, NoSoundCardLeavesOnlyOurWarningOnStandardError) {
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  StderrCapture capture(dir_ / "stderr.txt");
  // Held by pointer so that it can be destroyed before the text is read: what closing prints
  // counts as well.
  std::unique_ptr<AudioSystem> audio =
      std::make_unique<AudioSystem>(dir_ / "assets", AudioSystem::Output::Device);
  bool silent = audio->IsSilent();
  audio.reset();
  std::string text = capture.Text();
  EXPECT_EQ(text.find("ALSA lib"), std::string::npos) << text;
  // On a machine with a sound card the device may open, and then no warning is due.
  if (silent) {
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_NE(text.find("No audio device"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace rt
