#include "engine/audio/ChannelMixer.h"

#include <algorithm>
#include <cstring>

namespace rt {

void ChannelMixer::SetChannelCount(int count) { channels_.resize(static_cast<size_t>(std::max(count, 0))); }

ChannelMixer::Channel* ChannelMixer::At(int channel) {
  if (channel < 0 || channel >= ChannelCount()) return nullptr;
  return &channels_[static_cast<size_t>(channel)];
}

int ChannelMixer::Play(const SoundChunk* chunk, bool loop, int volume) {
  if (!chunk) return -1;
  for (size_t i = 0; i < channels_.size(); ++i) {
    Channel& c = channels_[i];
    if (c.chunk) continue;
    // An empty chunk has nothing to sound: the channel is handed out and is free at once.
    c = {chunk->bytes.empty() ? nullptr : chunk, 0, std::clamp(volume, 0, kMaxVolume), loop, false};
    return static_cast<int>(i);
  }
  return -1;
}

void ChannelMixer::SetVolume(int channel, int volume) {
  if (Channel* c = At(channel)) c->volume = std::clamp(volume, 0, kMaxVolume);
}

void ChannelMixer::Pause(int channel) {
  if (Channel* c = At(channel); c && c->chunk) c->paused = true;
}

void ChannelMixer::Resume(int channel) {
  if (Channel* c = At(channel)) c->paused = false;
}

void ChannelMixer::Halt(int channel) {
  if (Channel* c = At(channel)) *c = {nullptr, 0, c->volume, false, false};
}

void ChannelMixer::PauseAll() {
  for (int i = 0; i < ChannelCount(); ++i) Pause(i);
}

void ChannelMixer::HaltAll() {
  for (int i = 0; i < ChannelCount(); ++i) Halt(i);
}

bool ChannelMixer::IsPlaying(int channel) const {
  return channel >= 0 && channel < ChannelCount() && channels_[static_cast<size_t>(channel)].chunk;
}

bool ChannelMixer::IsPaused(int channel) const {
  return IsPlaying(channel) && channels_[static_cast<size_t>(channel)].paused;
}

int ChannelMixer::PlayingCount() const {
  return static_cast<int>(
      std::count_if(channels_.begin(), channels_.end(), [](const Channel& c) { return c.chunk; }));
}

int ChannelMixer::PausedCount() const {
  return static_cast<int>(std::count_if(channels_.begin(), channels_.end(),
                                        [](const Channel& c) { return c.chunk && c.paused; }));
}

void ChannelMixer::Mix(uint8_t* stream, int length) {
  std::memset(stream, silence_, static_cast<size_t>(std::max(length, 0)));
  for (Channel& c : channels_)
    if (c.chunk && !c.paused) MixChannel(c, stream, length);
}

void ChannelMixer::MixChannel(Channel& channel, uint8_t* stream, int length) const {
  int done = 0;
  while (channel.chunk && done < length) {
    const std::vector<uint8_t>& bytes = channel.chunk->bytes;
    const size_t left = bytes.size() - channel.position;
    const auto count = static_cast<int>(std::min(left, static_cast<size_t>(length - done)));
    // Volume 0 adds nothing, yet the channel moves on all the same.
    SDL_MixAudioFormat(stream + done, bytes.data() + channel.position, format_, static_cast<Uint32>(count),
                       channel.volume);
    channel.position += static_cast<size_t>(count);
    done += count;
    if (channel.position < bytes.size()) continue;
    channel.position = 0;
    if (!channel.loop) channel.chunk = nullptr;
  }
}

}  // namespace rt
