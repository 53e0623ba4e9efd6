#pragma once
// AudioSystem: the clip cache and the clock of every playing source. It keeps the
// same state and timing whether sound reaches a device (the mixer) or not (the
// silent output of headless runs and of machines without an audio device), so a
// headless run hears nothing yet sees isPlaying exactly as a player would.
//
// Timing: each frame, at the input phase, playing sources advance by the frame's
// unscaled time unless AudioListener::pause is set. A clip of 0.4 s started during
// a frame's Update reads isPlaying in the Updates of the next 0.4 s of frames.
//
// Opening the device costs up to a tenth of a second, which the first frame must
// not wait for: it opens on a worker from the first frame on. Whatever needs the
// mixer before that opens it on the spot; whatever needs it later waits for it.
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerOutput.h"
#include "engine/audio/MusicScore.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

namespace rt {

class AudioSource;

class AudioSystem : public Subsystem {
 public:
  enum class Output { Silent, Device };
  // Device: tries the mixer and falls back to silence with one warning.
  AudioSystem(std::filesystem::path assetsDir, Output output);
  ~AudioSystem() override;
  static AudioSystem* Current() { return current_; }

  const char* Name() const override { return "audio"; }
  void Run(Phase phase) override;
  void OnAppPaused(bool paused) override;

  // "sounds/coin" -> assets/sounds/coin.json (a preset) or coin.wav; an explicit
  // extension picks the file. On failure returns an empty clip and the reason,
  // naming the file.
  AudioClip LoadClip(const std::string& name, std::string& error);
  bool IsSilent() { return !Mixer().IsOpen(); }
  // The device's channels, to see what they are doing.
  const MixerOutput& DeviceOutput() { return Mixer(); }
  size_t PlayingCount() const { return playing_.size(); }

  // Moves playing sources on by `seconds` of real time (called by Run each frame).
  void Advance(float seconds);

  // Used by AudioSource.
  void Play(AudioSource& source);
  void Pause(AudioSource& source);
  void UnPause(AudioSource& source);
  void Stop(AudioSource& source);

 private:
  std::shared_ptr<AudioClipData> LoadPreset(const std::string& name, const std::filesystem::path& file,
                                            std::string& error);
  std::shared_ptr<AudioClipData> LoadMusic(const std::string& name, const std::filesystem::path& file,
                                           const nlohmann::json& json, std::string& error);
  // Music renders on a worker; a source that plays it meanwhile keeps its
  // state and time, and sounds once its chunk is in (checked every frame).
  void AdoptRenderedMusic();
  std::shared_ptr<AudioClipData> LoadWav(const std::string& name, const std::filesystem::path& file,
                                         std::string& error);
  void StartChannel(AudioSource& source);
  void ReleaseChannel(AudioSource& source, bool halt);
  void SyncListenerPause();
  bool Audible() const { return !listenerPaused_ && !appPaused_; }
  // The mixer once its device is open (or known missing).
  MixerOutput& Mixer();
  void OpenMixer();

  enum class Opening { Due, OnWorker, Done };

  std::filesystem::path assetsDir_;
  MixerOutput mixer_;
  Opening opening_ = Opening::Done;
  std::thread opener_;
  std::unordered_map<std::string, std::shared_ptr<AudioClipData>> clips_;
  struct MusicRender {
    std::shared_ptr<AudioClipData> clip;
    std::future<SoundChunk*> chunk;
  };
  std::vector<MusicRender> rendering_;
  std::vector<Ref<AudioSource>> playing_;        // sources in the Playing state
  std::vector<Ref<AudioSource>> channelOwners_;  // by mixer channel
  bool listenerPaused_ = false;                  // AudioListener::pause as last applied
  bool appPaused_ = false;
  AudioSystem* previous_ = nullptr;  // restored when a nested system (a test's) goes
  static inline AudioSystem* current_ = nullptr;
};

}  // namespace rt
