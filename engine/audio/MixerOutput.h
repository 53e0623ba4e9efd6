#pragma once
// MixerOutput: the sound card, as channels mixed by our own ChannelMixer in
// SDL's audio callback. The audio system keeps the state and timing of every
// source itself; this class only mirrors it onto channels. Chunks it makes are
// freed by Close, after the device has stopped reading them.
#include <SDL_audio.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/ChannelMixer.h"

namespace rt {

class MixerOutput {
 public:
  MixerOutput() = default;
  ~MixerOutput() { Close(); }
  MixerOutput(const MixerOutput&) = delete;
  MixerOutput& operator=(const MixerOutput&) = delete;

  // Opens the default device; on failure returns false with the reason.
  bool Open(std::string& reason);
  void Close();
  bool IsOpen() const { return open_; }

  // 16-bit mono samples at `sampleRate`, brought to the device's rate. They stay
  // mono: the mixer sounds them on every channel.
  SoundChunk* MakeChunk(std::span<const int16_t> samples, int sampleRate);
  // As MakeChunk, but safe on a worker thread while the device plays, and the
  // samples are taken over (at the device's rate, as they are). The chunk is the
  // caller's until handed over with Adopt (on the main thread).
  SoundChunk* ConvertOffThread(std::vector<int16_t> samples, int sampleRate) const;
  // As MakeChunk, for samples that outlive the output (a preset's): at the
  // device's rate the chunk plays them where they are.
  SoundChunk* BorrowChunk(std::span<const int16_t> samples, int sampleRate);
  void Adopt(SoundChunk* chunk);
  // A whole WAV file held in memory; a mono file stays mono.
  SoundChunk* MakeChunkFromWav(std::span<const uint8_t> file, std::string& reason);

  // Returns the channel, or -1 when none could be had.
  int Play(const SoundChunk* chunk, bool loop, float volume);
  void SetVolume(int channel, float volume);
  void Pause(int channel);
  void Resume(int channel);
  void Halt(int channel);
  void PauseAll();
  int ChannelCount() const { return mixer_.ChannelCount(); }
  // What the channels are doing this moment (tests look at it).
  int PlayingCount() const;
  int PausedCount() const;
  const SDL_AudioSpec& DeviceSpec() const { return spec_; }
  // The samples the chunks hold of their own, in bytes.
  size_t ChunkBytes() const;

 private:
  // Takes the device's lock for one call: the callback reads the channels meanwhile.
  class Locked {
   public:
    explicit Locked(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~Locked() { SDL_UnlockAudioDevice(device_); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

   private:
    SDL_AudioDeviceID device_;
  };
  static void SDLCALL FillBuffer(void* mixer, Uint8* stream, int length);
  // 16-bit samples (mono, or in the device's channels) at `rate`, brought to the
  // device's rate: taken over as they are when the rates agree.
  std::unique_ptr<SoundChunk> AtDeviceRate(std::vector<int16_t> samples, int channels, int rate,
                                           std::string& reason) const;
  std::unique_ptr<SoundChunk> Resample(std::span<const int16_t> samples, int channels, int rate,
                                       std::string& reason) const;

  ChannelMixer mixer_;
  std::vector<std::unique_ptr<SoundChunk>> chunks_;
  SDL_AudioSpec spec_{};
  SDL_AudioDeviceID device_ = 0;
  bool open_ = false;
  bool ownsSubsystem_ = false;
};

}  // namespace rt
