#pragma once
// ChannelMixer: the channels a sound device plays, and the sum of them that
// fills each of its buffers. Every chunk is already in the device's format, so
// mixing is only adding scaled samples, with the same rules as SDL's own mixing
// (volume 0..128, truncating scale, clipping at every add, channels in order).
// Not locked: the owner of the device holds its lock around every call.
#include <SDL_audio.h>

#include <cstdint>
#include <vector>

namespace rt {

// Samples in the device's format, ready to add into its buffer.
struct SoundChunk {
  std::vector<uint8_t> bytes;
};

class ChannelMixer {
 public:
  static constexpr int kMaxVolume = SDL_MIX_MAXVOLUME;

  explicit ChannelMixer(SDL_AudioFormat format = AUDIO_S16SYS, uint8_t silence = 0)
      : format_(format), silence_(silence) {}

  // Keeps the first `count` channels as they are; channels beyond it go silent.
  void SetChannelCount(int count);
  int ChannelCount() const { return static_cast<int>(channels_.size()); }

  // Starts `chunk` from its beginning on the lowest channel not playing;
  // returns the channel, or -1 when every channel plays.
  int Play(const SoundChunk* chunk, bool loop, int volume);
  void SetVolume(int channel, int volume);
  // Pause and Resume act on playing channels only; a paused channel holds its place.
  void Pause(int channel);
  void Resume(int channel);
  void Halt(int channel);
  void PauseAll();
  void HaltAll();

  bool IsPlaying(int channel) const;  // paused channels still play
  bool IsPaused(int channel) const;
  int PlayingCount() const;
  int PausedCount() const;

  // Fills `stream` (the device's buffer) with silence plus every unpaused
  // channel, moving each on; a finished channel is free again, a looping one
  // starts over within the same buffer.
  void Mix(uint8_t* stream, int length);

 private:
  struct Channel {
    const SoundChunk* chunk = nullptr;  // null: not playing
    size_t position = 0;                // bytes into the chunk
    int volume = kMaxVolume;
    bool loop = false;
    bool paused = false;
  };
  Channel* At(int channel);
  void MixChannel(Channel& channel, uint8_t* stream, int length) const;

  std::vector<Channel> channels_;
  SDL_AudioFormat format_;
  uint8_t silence_;
};

}  // namespace rt
