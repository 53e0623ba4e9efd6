#include "engine/audio/MixerOutput.h"

#include <SDL.h>

#include <algorithm>

#include "engine/audio/AudioLibraryErrors.h"

namespace rt {

namespace {
constexpr int kFrequency = 44100;
constexpr int kBufferFrames = 1024;  // about 23 ms: short enough to feel at once, long enough not to starve
constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;

int ToChannelVolume(float volume) {
  return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * ChannelMixer::kMaxVolume);
}

std::span<const uint8_t> AsBytes(std::span<const int16_t> samples) {
  return {reinterpret_cast<const uint8_t*>(samples.data()), samples.size_bytes()};
}
}  // namespace

void SDLCALL MixerOutput::FillBuffer(void* mixer, Uint8* stream, int length) {
  static_cast<ChannelMixer*>(mixer)->Mix(stream, length);
}

bool MixerOutput::Open(std::string& reason) {
  if (open_) return true;
  SilenceAudioLibraryErrors();  // a missing device is reported once, by the caller
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    reason = SDL_GetError();
    return false;
  }
  ownsSubsystem_ = true;
  SDL_AudioSpec wanted{};
  wanted.freq = kFrequency;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = kBufferFrames;
  wanted.callback = &MixerOutput::FillBuffer;
  wanted.userdata = &mixer_;
  // The rate and the channel count are the device's to choose; chunks are converted to them.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &spec_,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device_ == 0) {
    reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem_ = false;
    return false;
  }
  mixer_ = ChannelMixer(spec_.format, spec_.silence);  // the device starts paused: no callback yet
  mixer_.SetChannelCount(kInitialChannels);
  open_ = true;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void MixerOutput::Close() {
  if (open_) {
    SDL_CloseAudioDevice(device_);  // waits for the callback to finish
    device_ = 0;
    mixer_.SetChannelCount(0);
    chunks_.clear();
    open_ = false;
  }
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  ownsSubsystem_ = false;
}

SoundChunk* MixerOutput::Convert(std::span<const uint8_t> samples, const SDL_AudioSpec& from,
                                 std::string& reason) const {
  SDL_AudioCVT cvt;
  const int built = SDL_BuildAudioCVT(&cvt, from.format, from.channels, from.freq, spec_.format,
                                      spec_.channels, spec_.freq);
  if (built < 0) {
    reason = SDL_GetError();
    return nullptr;
  }
  auto chunk = std::make_unique<SoundChunk>();
  chunk->bytes.resize(samples.size() * static_cast<size_t>(built ? cvt.len_mult : 1));
  std::copy(samples.begin(), samples.end(), chunk->bytes.begin());
  if (built) {
    cvt.buf = chunk->bytes.data();
    cvt.len = static_cast<int>(samples.size());
    if (SDL_ConvertAudio(&cvt) != 0) {
      reason = SDL_GetError();
      return nullptr;
    }
    chunk->bytes.resize(static_cast<size_t>(cvt.len_cvt));
    chunk->bytes.shrink_to_fit();  // the conversion needed room to work in, not to keep
  }
  return chunk.release();
}

SoundChunk* MixerOutput::MakeChunk(std::span<const int16_t> samples, int sampleRate) {
  SoundChunk* chunk = ConvertOffThread(samples, sampleRate);
  Adopt(chunk);
  return chunk;
}

SoundChunk* MixerOutput::ConvertOffThread(std::span<const int16_t> samples, int sampleRate) const {
  if (!open_) return nullptr;  // no device format to convert to
  SDL_AudioSpec from{};
  from.freq = sampleRate;
  from.format = AUDIO_S16SYS;
  from.channels = 1;
  std::string reason;
  return Convert(AsBytes(samples), from, reason);
}

void MixerOutput::Adopt(SoundChunk* chunk) {
  if (chunk) chunks_.emplace_back(chunk);
}

SoundChunk* MixerOutput::MakeChunkFromWav(std::span<const uint8_t> file, std::string& reason) {
  if (!open_) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  SDL_AudioSpec from;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &from, &buffer, &length)) {
    reason = SDL_GetError();
    return nullptr;
  }
  SoundChunk* chunk = Convert({buffer, length}, from, reason);
  SDL_FreeWAV(buffer);
  Adopt(chunk);
  return chunk;
}

int MixerOutput::Play(const SoundChunk* chunk, bool loop, float volume) {
  if (!open_ || !chunk) return -1;
  Locked lock(device_);
  int channel = mixer_.Play(chunk, loop, ToChannelVolume(volume));
  if (channel < 0 && mixer_.ChannelCount() < kMaxChannels) {
    // Every channel busy: a burst of effects. Grow once rather than drop the sound.
    mixer_.SetChannelCount(std::min(mixer_.ChannelCount() * 2, kMaxChannels));
    channel = mixer_.Play(chunk, loop, ToChannelVolume(volume));
  }
  return channel;
}

void MixerOutput::SetVolume(int channel, float volume) {
  if (!open_ || channel < 0) return;
  Locked lock(device_);
  mixer_.SetVolume(channel, ToChannelVolume(volume));
}

void MixerOutput::Pause(int channel) {
  if (!open_ || channel < 0) return;
  Locked lock(device_);
  mixer_.Pause(channel);
}

void MixerOutput::Resume(int channel) {
  if (!open_ || channel < 0) return;
  Locked lock(device_);
  mixer_.Resume(channel);
}

void MixerOutput::Halt(int channel) {
  if (!open_ || channel < 0) return;
  Locked lock(device_);
  mixer_.Halt(channel);
}

void MixerOutput::PauseAll() {
  if (!open_) return;
  Locked lock(device_);
  mixer_.PauseAll();
}

int MixerOutput::PlayingCount() const {
  if (!open_) return 0;
  Locked lock(device_);
  return mixer_.PlayingCount();
}

int MixerOutput::PausedCount() const {
  if (!open_) return 0;
  Locked lock(device_);
  return mixer_.PausedCount();
}

}  // namespace rt
