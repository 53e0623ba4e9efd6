#include "engine/audio/MixerOutput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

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

constexpr size_t kResampleFrames = 16384;

// Moves what the stream has converted so far onto the end of `into`.
bool Drain(SDL_AudioStream* stream, std::vector<int16_t>& into) {
  for (int ready = 0; (ready = SDL_AudioStreamAvailable(stream)) > 0;) {
    const size_t had = into.size();
    into.resize(had + static_cast<size_t>(ready) / sizeof(int16_t));
    const int got = SDL_AudioStreamGet(stream, into.data() + had, ready);
    if (got < 0) return false;
    into.resize(had + static_cast<size_t>(got) / sizeof(int16_t));
    if (got == 0) break;
  }
  return true;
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
  // 16-bit samples, as asked (the format is not the device's to change); the
  // device starts paused, so no callback reads the mixer yet.
  mixer_ = ChannelMixer(spec_.channels);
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

std::unique_ptr<SoundChunk> MixerOutput::AtDeviceRate(std::vector<int16_t> samples, int channels, int rate,
                                                      std::string& reason) const {
  if (rate == spec_.freq) return std::make_unique<SoundChunk>(std::move(samples), channels);
  return Resample(samples, channels, rate, reason);
}

std::unique_ptr<SoundChunk> MixerOutput::Resample(std::span<const int16_t> samples, int channels, int rate,
                                                  std::string& reason) const {
  SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(channels), rate, AUDIO_S16SYS,
                                               static_cast<Uint8>(channels), spec_.freq);
  if (!stream) {
    reason = SDL_GetError();
    return nullptr;
  }
  const auto width = static_cast<size_t>(channels);
  const size_t frames = samples.size() / width;
  const auto wanted =
      static_cast<size_t>(std::llround(static_cast<double>(frames) * spec_.freq / rate)) * width;
  std::vector<int16_t> out;
  out.reserve(wanted + kResampleFrames * width);
  // A piece at a time, so that the stream's own buffers stay small however long
  // the sound. The resampler keeps the last few frames back until more follow, and
  // flushing does not give them up: silence after the end brings them out.
  const std::vector<int16_t> silence(kResampleFrames * width, 0);
  bool ok = true;
  for (size_t at = 0; ok && at < frames * width; at += kResampleFrames * width) {
    const size_t count = std::min(kResampleFrames * width, frames * width - at);
    ok = SDL_AudioStreamPut(stream, samples.data() + at, static_cast<int>(count * sizeof(int16_t))) == 0 &&
         Drain(stream, out);
  }
  for (int more = 0; ok && out.size() < wanted && more < 4; ++more)
    ok =
        SDL_AudioStreamPut(stream, silence.data(), static_cast<int>(silence.size() * sizeof(int16_t))) == 0 &&
        Drain(stream, out);
  if (!ok) reason = SDL_GetError();
  SDL_FreeAudioStream(stream);
  if (!ok) return nullptr;
  out.resize(std::min(out.size(), wanted));
  return std::make_unique<SoundChunk>(std::move(out), channels);
}

SoundChunk* MixerOutput::MakeChunk(std::span<const int16_t> samples, int sampleRate) {
  SoundChunk* chunk = ConvertOffThread(std::vector<int16_t>(samples.begin(), samples.end()), sampleRate);
  Adopt(chunk);
  return chunk;
}

SoundChunk* MixerOutput::BorrowChunk(std::span<const int16_t> samples, int sampleRate) {
  if (!open_) return nullptr;
  std::string reason;
  std::unique_ptr<SoundChunk> chunk = sampleRate == spec_.freq
                                          ? std::make_unique<SoundChunk>(SoundChunk::Borrowing(samples))
                                          : Resample(samples, 1, sampleRate, reason);
  Adopt(chunk.get());
  return chunk.release();
}

SoundChunk* MixerOutput::ConvertOffThread(std::vector<int16_t> samples, int sampleRate) const {
  if (!open_) return nullptr;  // no device rate to convert to
  std::string reason;
  return AtDeviceRate(std::move(samples), 1, sampleRate, reason).release();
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
  // First to 16 bits in mono or the device's channels at the file's own rate, then to the device's rate.
  const int channels = from.channels == 1 ? 1 : spec_.channels;
  SDL_AudioCVT cvt;
  const int built = SDL_BuildAudioCVT(&cvt, from.format, from.channels, from.freq, AUDIO_S16SYS,
                                      static_cast<Uint8>(channels), from.freq);
  std::vector<uint8_t> bytes;
  if (built >= 0) {
    bytes.resize(size_t{length} * static_cast<size_t>(built ? cvt.len_mult : 1));
    std::copy(buffer, buffer + length, bytes.begin());
    cvt.buf = bytes.data();
    cvt.len = static_cast<int>(length);
    cvt.len_cvt = cvt.len;
  }
  SDL_FreeWAV(buffer);
  if (built < 0 || (built && SDL_ConvertAudio(&cvt) != 0)) {
    reason = SDL_GetError();
    return nullptr;
  }
  std::vector<int16_t> samples(static_cast<size_t>(cvt.len_cvt) / sizeof(int16_t));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
  std::unique_ptr<SoundChunk> chunk = AtDeviceRate(std::move(samples), channels, from.freq, reason);
  Adopt(chunk.get());
  return chunk.release();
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

size_t MixerOutput::ChunkBytes() const {
  size_t bytes = 0;
  for (const std::unique_ptr<SoundChunk>& chunk : chunks_) bytes += chunk->OwnBytes();
  return bytes;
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
