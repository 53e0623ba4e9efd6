// The sound and vibration gate: the game state's two switches decide.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/device/Device.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "tests/game/core/GameCoreFixture.h"

namespace skybolt::test {
namespace {

// Checks that requests for sound and vibration obey two switches held by a GameManager. SetUp
// starts the app, then builds that manager and a speaker whose source already has a clip. Each
// test sets a switch through gm_, calls SoundManager's static functions, and reads the outcome
// from the source, the shared listener pause flag or the device's vibration count.
class SoundManagerTest : public GameCoreFixture {
 protected:
  void SetUp() override {
    GameCoreFixture::SetUp();
    StartApp();
    gm_ = Make<GameManager>("GameManager");
    rt::GameObject* go = rt::World::Current().CreateObject("speaker", nullptr, true);
    source_ = go->AddComponent<rt::AudioSource>();
    std::string error;
    source_->clip = rt::AudioSystem::Current()->LoadClip("sounds/background_loop", error);
    ASSERT_TRUE(source_->clip) << error;
    // Set before construction finishes, so the source stays silent until a test plays it and
    // isPlaying reflects PlayAudio alone.
    source_->playOnAwake = false;
    rt::World::Current().FinishConstruction(*go);
  }
  GameManager* gm_ = nullptr;
  rt::AudioSource* source_ = nullptr;
};

TEST_F(SoundManagerTest, SoundOffRefusesNewSoundsAndKeepsTheListenerPaused) {
  gm_->isAudioActive = false;
  SoundManager::PlayAudio(source_);
  EXPECT_FALSE(source_->isPlaying());

  SoundManager::AllAudioPause();
  EXPECT_TRUE(rt::AudioListener::pause);
  SoundManager::AllAudioPlay();
  EXPECT_TRUE(rt::AudioListener::pause);
}

TEST_F(SoundManagerTest, SoundOnPlaysOnceAndLetsTheListenerGo) {
  gm_->isAudioActive = true;
  // Starting from true shows that AllAudioPause does not clear the flag; the second call, after
  // AllAudioPlay has cleared it, shows that it does not set it either.
  rt::AudioListener::pause = true;
  SoundManager::AllAudioPause();  // nothing to do with sound on
  EXPECT_TRUE(rt::AudioListener::pause);
  SoundManager::AllAudioPlay();
  EXPECT_FALSE(rt::AudioListener::pause);
  SoundManager::AllAudioPause();
  EXPECT_FALSE(rt::AudioListener::pause);

  SoundManager::PlayAudio(source_);
  ASSERT_TRUE(source_->isPlaying());
  Frames(6);
  // Six frames move the playhead off zero, so a restart would show up as a smaller time.
  float position = source_->time();
  ASSERT_GT(position, 0.f);
  SoundManager::PlayAudio(source_);  // still playing: not restarted
  EXPECT_GE(source_->time(), position);
}

TEST_F(SoundManagerTest, PauseAndStopActOnlyOnAPlayingSource) {
  gm_->isAudioActive = true;
  SoundManager::AudioPause(source_);
  EXPECT_FALSE(source_->isPaused());
  SoundManager::PlayAudio(source_);
  SoundManager::AudioPause(source_);
  EXPECT_TRUE(source_->isPaused());
  SoundManager::PlayAudio(source_);  // resumes where it was
  EXPECT_TRUE(source_->isPlaying());
  SoundManager::AudioStop(source_);
  EXPECT_FALSE(source_->isPlaying());
  // Stopping rewinds to the start, whereas a pause keeps the place.
  EXPECT_FLOAT_EQ(source_->time(), 0.f);
  SoundManager::PlayAudio(nullptr);  // a missing source is no error
}

TEST_F(SoundManagerTest, VibrationOnlyWhenSwitchedOn) {
  gm_->deviceVibration = false;
  SoundManager::PlayDeviceVibration();
  EXPECT_EQ(rt::Device::VibrationCount(), 0);
  gm_->deviceVibration = true;
  SoundManager::PlayDeviceVibration();
  EXPECT_EQ(rt::Device::VibrationCount(), 1);
}

}  // namespace
}  // namespace skybolt::test
