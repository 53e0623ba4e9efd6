#pragma once
// MixerOutput: the sound card, through SDL2_mixer. The audio system keeps the
// state and timing of every source itself; this class only mirrors it onto
// mixer channels. Chunks it makes are freed by Close, before the device goes.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct Mix_Chunk;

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

  // 16-bit mono samples at `sampleRate`, converted by the mixer to the device format.
  Mix_Chunk* MakeChunk(std::span<const int16_t> samples, int sampleRate);
  // As MakeChunk, but safe on a worker thread while the device plays: the chunk
  // is the caller's until handed over with Adopt (on the main thread).
  Mix_Chunk* ConvertOffThread(std::span<const int16_t> samples, int sampleRate) const;
  void Adopt(Mix_Chunk* chunk);
  // A whole WAV file held in memory.
  Mix_Chunk* MakeChunkFromWav(std::span<const uint8_t> file, std::string& reason);

  // Returns the channel, or -1 when none could be had.
  int Play(Mix_Chunk* chunk, bool loop, float volume);
  void SetVolume(int channel, float volume);
  void Pause(int channel);
  void Resume(int channel);
  void Halt(int channel);
  void PauseAll();
  int ChannelCount() const { return channels_; }

 private:
  std::vector<Mix_Chunk*> chunks_;
  int channels_ = 0;
  bool open_ = false;
  bool ownsSubsystem_ = false;
};

}  // namespace rt
