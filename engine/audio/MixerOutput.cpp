#include "engine/audio/MixerOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/AudioLibraryErrors.h"

namespace rt {

namespace {
constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;

// Writes little-endian values (the WAV file's order) into a buffer of known size.
class LittleEndianWriter {
 public:
  explicit LittleEndianWriter(uint8_t* at) : at_(at) {}
  void Tag(const char* tag) {
    std::memcpy(at_, tag, 4);
    at_ += 4;
  }
  void Put(uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) *at_++ = static_cast<uint8_t>(value >> (8 * i));
  }

 private:
  uint8_t* at_;
};

// A RIFF header in front of the samples lets the mixer convert rate and format for us.
std::vector<uint8_t> WrapAsWav(std::span<const int16_t> samples, int sampleRate) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> wav(44 + dataBytes);
  LittleEndianWriter out(wav.data());
  out.Tag("RIFF");
  out.Put(36 + dataBytes, 4);
  out.Tag("WAVE");
  out.Tag("fmt ");
  out.Put(16, 4);
  out.Put(1, 2);  // PCM
  out.Put(1, 2);  // mono
  out.Put(static_cast<uint32_t>(sampleRate), 4);
  out.Put(static_cast<uint32_t>(sampleRate * 2), 4);
  out.Put(2, 2);
  out.Put(16, 2);
  out.Tag("data");
  out.Put(dataBytes, 4);
  for (int16_t s : samples) out.Put(static_cast<uint16_t>(s), 2);
  return wav;
}

int ToMixVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME); }
}  // namespace

bool MixerOutput::Open(std::string& reason) {
  if (open_) return true;
  SilenceAudioLibraryErrors();  // a missing device is reported once, by the caller
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    reason = SDL_GetError();
    return false;
  }
  ownsSubsystem_ = true;
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    reason = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem_ = false;
    return false;
  }
  channels_ = Mix_AllocateChannels(kInitialChannels);
  // The mixer stamps a paused channel with SDL's tick count, and a stamp of 0
  // reads as "not paused"; in the first millisecond after init a pause would be lost.
  while (SDL_GetTicks() == 0) SDL_Delay(1);
  open_ = true;
  return true;
}

void MixerOutput::Close() {
  if (open_) {
    Mix_HaltChannel(-1);
    for (Mix_Chunk* c : chunks_) Mix_FreeChunk(c);
    chunks_.clear();
    Mix_CloseAudio();
    open_ = false;
  }
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  ownsSubsystem_ = false;
}

Mix_Chunk* MixerOutput::MakeChunk(std::span<const int16_t> samples, int sampleRate) {
  if (!open_) return nullptr;  // nothing to wrap the samples for
  std::vector<uint8_t> wav = WrapAsWav(samples, sampleRate);
  std::string reason;
  return MakeChunkFromWav(wav, reason);
}

Mix_Chunk* MixerOutput::ConvertOffThread(std::span<const int16_t> samples, int sampleRate) const {
  if (!open_) return nullptr;
  std::vector<uint8_t> wav = WrapAsWav(samples, sampleRate);
  SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
  return rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
}

void MixerOutput::Adopt(Mix_Chunk* chunk) {
  if (chunk) chunks_.push_back(chunk);
}

Mix_Chunk* MixerOutput::MakeChunkFromWav(std::span<const uint8_t> file, std::string& reason) {
  if (!open_) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) {
    reason = Mix_GetError();
    return nullptr;
  }
  chunks_.push_back(chunk);
  return chunk;
}

int MixerOutput::Play(Mix_Chunk* chunk, bool loop, float volume) {
  if (!open_ || !chunk) return -1;
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 && channels_ < kMaxChannels) {
    // Every channel busy: a burst of effects. Grow once rather than drop the sound.
    channels_ = Mix_AllocateChannels(std::min(channels_ * 2, kMaxChannels));
    channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  }
  if (channel >= 0) Mix_Volume(channel, ToMixVolume(volume));
  return channel;
}

void MixerOutput::SetVolume(int channel, float volume) {
  if (open_ && channel >= 0) Mix_Volume(channel, ToMixVolume(volume));
}
void MixerOutput::Pause(int channel) {
  if (open_ && channel >= 0) Mix_Pause(channel);
}
void MixerOutput::Resume(int channel) {
  if (open_ && channel >= 0) Mix_Resume(channel);
}
void MixerOutput::Halt(int channel) {
  if (open_ && channel >= 0) Mix_HaltChannel(channel);
}
void MixerOutput::PauseAll() {
  if (open_) Mix_Pause(-1);
}

}  // namespace rt
