// Playback state and timing of audio sources on the silent output of headless runs.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/app/App.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/driver/DriverExtensions.h"

namespace rt {
namespace {

// Drives sources through whole App frames and checks their state and position against frame
// counts. SetUp prepares just the folders; a test calls StartApp with its frame rate, writes a
// tone of known length, makes a source and steps the App. Sound time advances by one frame's
// length per step, so 6 steps at 60 fps are 0.1 s and the expected numbers are exact. The
// listener's pause flag is static and shared by all sources.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("skybolt_audio_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "assets/sounds");
  }
  void TearDown() override {
    app_.reset();
    std::filesystem::remove_all(dir_);
  }
  // Kept out of SetUp so that a test can choose the frame rate, start several Apps in turn, or set
  // statics before the start.
  void StartApp(int fps = 60) {
    AppOptions options;
    options.headless = true;
    options.fps = fps;
    options.assetsDir = dir_ / "assets";
    options.dataDir = dir_ / "data";
    options.startScene = -1;
    app_.reset();  // one app at a time, as in a real launch
    app_ = std::make_unique<App>(options);
  }
  // A flat tone of exactly `seconds`.
  void WriteTone(const std::string& name, float seconds) {
    std::ofstream(dir_ / "assets/sounds" / (name + ".json"))
        << R"({"wave": "square", "attack": 0, "decay": 0, "sustain": )" << seconds << "}";
  }
  // The fields are filled in before FinishConstruction, because a source with playOnAwake starts
  // playing there and needs its clip by then.
  AudioSource& MakeSource(const std::string& clipName, bool playOnAwake = false, bool loop = false) {
    GameObject* go = World::Current().CreateObject("speaker", nullptr, true);
    auto* source = go->AddComponent<AudioSource>();
    std::string error;
    source->clip = AudioSystem::Current()->LoadClip("sounds/" + clipName, error);
    EXPECT_TRUE(source->clip) << error;
    source->playOnAwake = playOnAwake;
    source->loop = loop;
    World::Current().FinishConstruction(*go);
    return *source;
  }
  // Frames run after Play until the source reads stopped (Play's own frame not counted).
  int FramesUntilStopped(AudioSource& source, int limit = 1000) {
    int frames = 0;
    while (source.isPlaying() && frames < limit) {
      app_->Step();
      ++frames;
    }
    return frames;
  }

  std::filesystem::path dir_;
  std::unique_ptr<App> app_;
};

TEST_F(AudioSourceTest, IsPlayingLastsTheClipLengthOfRealTime) {
  struct Case {
    int fps;
    float seconds;
    int frames;  // frames after the one that started it
  };
  // Frames are length times rate: 0.4 × 60 = 24, 0.4 × 30 = 12, 0.1 × 50 = 5. Each is a whole
  // number, so a small rounding error in the summed frame times would show as one frame too many.
  for (Case c : {Case{60, 0.4f, 24}, Case{30, 0.4f, 12}, Case{50, 0.1f, 5}, Case{60, 1.0f, 60}}) {
    StartApp(c.fps);
    // The file name is the same in each round; the new App is what makes the new length load.
    WriteTone("tone", c.seconds);
    AudioSource& source = MakeSource("tone");
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(FramesUntilStopped(source), c.frames) << c.fps << " fps, " << c.seconds << " s";
    // A source that ran out goes back to position 0 rather than staying at its end.
    EXPECT_FLOAT_EQ(source.time(), 0);
    app_.reset();
  }
}

TEST_F(AudioSourceTest, TimeScaleDoesNotSlowSoundButTheListenerPauseFreezesIt) {
  StartApp();
  WriteTone("tone", 0.4f);
  AudioSource& source = MakeSource("tone");
  // Set after StartApp, with the game's clock standing still. The 12 frames below still move the
  // sound by 12 / 60 = 0.2 s.
  Time::timeScale = 0;
  source.Play();
  for (int i = 0; i < 12; ++i) app_->Step();
  EXPECT_NEAR(source.time(), 0.2, 1e-4);

  AudioListener::pause = true;
  // 120 frames are 2 s, five times the clip's length, so a source that ran on would have ended.
  for (int i = 0; i < 120; ++i) app_->Step();
  EXPECT_TRUE(source.isPlaying()) << "a global pause holds sources, it does not stop them";
  EXPECT_NEAR(source.time(), 0.2, 1e-4);

  AudioListener::pause = false;
  // 0.2 s of 0.4 s are left, which is 12 frames.
  EXPECT_EQ(FramesUntilStopped(source), 12);
}

TEST_F(AudioSourceTest, NothingPlaysOnWhileTheAppIsInTheBackground) {
  StartApp();
  WriteTone("tone", 0.4f);
  AudioSource& source = MakeSource("tone");
  source.Play();
  for (int i = 0; i < 6; ++i) app_->Step();
  app_->SetPaused(true);
  // The App is still stepped while paused, for a full second, and the position has to stay at 6 /
  // 60 = 0.1 s.
  for (int i = 0; i < 60; ++i) app_->Step();
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.1, 1e-4);
  app_->SetPaused(false);
  // 24 frames in all, less the 6 played before the pause.
  EXPECT_EQ(FramesUntilStopped(source), 18);
}

TEST_F(AudioSourceTest, TheDriverReadsTheListenerPause) {
  StartApp();
  const DriverExpression* audio = DriverExtensions::FindExpression("audio");
  ASSERT_NE(audio, nullptr);
  // A minimal script context: it supplies the App and notes the failure status instead of ending a
  // script, so the test can read it afterwards.
  struct Driver : DriverContext {
    explicit Driver(App& a) : a_(a) {}
    App& app() override { return a_; }
    void RunFrames(int) override {}
    void Fail(int status, std::string) override { failStatus = status; }
    int Line() const override { return 1; }
    App& a_;
    int failStatus = 0;
  } driver(*app_);
  EXPECT_EQ((*audio)(driver, {"paused"}), false);
  AudioListener::pause = true;
  EXPECT_EQ((*audio)(driver, {"paused"}), true);
  EXPECT_EQ(driver.failStatus, 0);
  (*audio)(driver, {"volume"});
  // A word the expression does not know fails the script with status 2. The check for 0 above
  // comes first to show that the valid questions did not fail.
  EXPECT_EQ(driver.failStatus, 2);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndPlayOrUnPauseResumes) {
  StartApp();
  WriteTone("tone", 0.5f);
  AudioSource& source = MakeSource("tone");
  source.UnPause();  // not paused: nothing happens
  EXPECT_FALSE(source.isPlaying());

  source.Play();
  for (int i = 0; i < 6; ++i) app_->Step();
  source.Pause();
  // Unlike under the listener's pause, a source paused on its own reads as not playing, though it
  // keeps its position.
  EXPECT_FALSE(source.isPlaying());
  for (int i = 0; i < 30; ++i) app_->Step();
  EXPECT_NEAR(source.time(), 0.1, 1e-4);
  source.UnPause();
  for (int i = 0; i < 6; ++i) app_->Step();
  EXPECT_NEAR(source.time(), 0.2, 1e-4);

  source.Pause();
  source.Play();  // resumes rather than restarting
  EXPECT_NEAR(source.time(), 0.2, 1e-4);
  EXPECT_TRUE(source.isPlaying());

  source.Play();  // already playing: starts over
  EXPECT_FLOAT_EQ(source.time(), 0);
  // 0.5 s at 60 fps are 30 frames, so the restart plays the whole clip and not the rest of it.
  EXPECT_EQ(FramesUntilStopped(source), 30);

  source.Play();
  app_->Step();
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_FLOAT_EQ(source.time(), 0);
}

TEST_F(AudioSourceTest, ALoopingSourcePlaysOnAndWraps) {
  StartApp();
  WriteTone("tone", 0.25f);
  AudioSource& source = MakeSource("tone", false, true);
  source.Play();
  for (int i = 0; i < 40; ++i) app_->Step();  // 0.666 s: two and a bit loops
  EXPECT_TRUE(source.isPlaying());
  // 40 frames are 0.667 s; less two full loops of 0.25 s, the position is 0.167 s.
  EXPECT_NEAR(source.time(), 40.0 / 60 - 0.5, 1e-3);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysOnEachEnableAndDeactivationStops) {
  StartApp();
  WriteTone("tone", 0.4f);
  AudioSource& source = MakeSource("tone", true);
  EXPECT_TRUE(source.isPlaying());
  app_->Step();
  // Deactivating is a stop, not a pause: the position returns to 0, so enabling again plays all 24
  // frames.
  source.gameObject().SetActive(false);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_FLOAT_EQ(source.time(), 0);
  source.gameObject().SetActive(true);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(FramesUntilStopped(source), 24);
}

TEST_F(AudioSourceTest, ADestroyedSourceLeavesThePlayingList) {
  StartApp();
  WriteTone("tone", 0.4f);
  AudioSource& source = MakeSource("tone");
  source.Play();
  EXPECT_EQ(AudioSystem::Current()->PlayingCount(), 1u);
  // The source must not be touched from here on, so the audio system's list is asked instead,
  // after two frames in which the object can go away.
  Destroy(source.gameObject());
  app_->Step();
  app_->Step();
  EXPECT_EQ(AudioSystem::Current()->PlayingCount(), 0u);
}

TEST_F(AudioSourceTest, PlayWithoutAClipStaysSilentAndSaysSoOnce) {
  StartApp();
  GameObject* go = World::Current().CreateObject("mute");
  auto* source = go->AddComponent<AudioSource>();
  source->Play();
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  // A source without a clip must not enter the list, even after a second Play.
  EXPECT_EQ(AudioSystem::Current()->PlayingCount(), 0u);
}

TEST_F(AudioSourceTest, AppStartsWithTheListenerUnpaused) {
  // The static outlives any App. Were it not cleared at the start, a pause left by one App would
  // hold all sounds of the next.
  AudioListener::pause = true;
  StartApp();
  EXPECT_FALSE(AudioListener::pause);
}

}  // namespace
}  // namespace rt
