#pragma once
// ChannelMixer: the channels a sound device plays, and the sum of them that
// fills each of its buffers (16-bit samples, the device's channels interleaved).
// Mixing follows SDL's own rules: volume 0..128 with a truncating scale, a clip
// at every add, channels in order. A mono chunk sounds on every channel of the
// device, so it is kept once rather than copied per channel.
// Not locked: the owner of the device holds its lock around every call.
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace rt {

// Samples at the device's rate: mono, or interleaved in the device's channels.
// They are the chunk's own, or borrowed from what outlives it (a preset's
// samples, kept for the whole process), so that they are not held twice.
class SoundChunk {
 public:
  SoundChunk() = default;
  SoundChunk(std::vector<int16_t> own, int channels)
      : own_(std::move(own)), samples_(own_), channels_(channels) {}
  static SoundChunk Borrowing(std::span<const int16_t> samples) {
    SoundChunk chunk;
    chunk.samples_ = samples;
    return chunk;
  }
  // Moving keeps the samples where they are; a copy would point at the original's.
  SoundChunk(SoundChunk&&) = default;
  SoundChunk& operator=(SoundChunk&&) = default;
  SoundChunk(const SoundChunk&) = delete;
  SoundChunk& operator=(const SoundChunk&) = delete;

  std::span<const int16_t> Samples() const { return samples_; }
  int Channels() const { return channels_; }
  size_t Frames() const { return samples_.size() / static_cast<size_t>(channels_); }
  size_t OwnBytes() const { return own_.size() * sizeof(int16_t); }

 private:
  std::vector<int16_t> own_;
  std::span<const int16_t> samples_;
  int channels_ = 1;
};

class ChannelMixer {
 public:
  static constexpr int kMaxVolume = 128;

  explicit ChannelMixer(int deviceChannels = 1) : deviceChannels_(deviceChannels) {}

  // Keeps the first `count` channels as they are; channels beyond it go silent.
  void SetChannelCount(int count);
  int ChannelCount() const { return static_cast<int>(channels_.size()); }

  // Starts `chunk` (mono or in the device's channels) from its beginning on the
  // lowest channel not playing; returns the channel, or -1 when every channel plays.
  int Play(const SoundChunk* chunk, bool loop, int volume);
  void SetVolume(int channel, int volume);
  // Pause and Resume act on playing channels only; a paused channel holds its place.
  void Pause(int channel);
  void Resume(int channel);
  void Halt(int channel);
  void PauseAll();

  bool IsPlaying(int channel) const;  // paused channels still play
  int PlayingCount() const;
  int PausedCount() const;

  // Fills `stream` (the device's buffer, `bytes` long) with silence plus every
  // unpaused channel, moving each on; a finished channel is free again, a
  // looping one starts over within the same buffer.
  void Mix(uint8_t* stream, int bytes);

 private:
  struct Channel {
    const SoundChunk* chunk = nullptr;  // null: not playing
    size_t frame = 0;                   // the next frame of the chunk to sound
    int volume = kMaxVolume;
    bool loop = false;
    bool paused = false;
  };
  Channel* At(int channel);
  void MixChannel(Channel& channel, int16_t* out, size_t frames) const;

  std::vector<Channel> channels_;
  int deviceChannels_;
};

}  // namespace rt
