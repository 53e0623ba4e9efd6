/*
 * Adds the sounding chunks together into a device buffer. Play claims the first slot whose chunk
 * pointer is null; Mix clears the buffer, then MixChannel adds each unpaused slot on top and moves
 * its frame on, setting the pointer back to null when a chunk that doesn't loop runs out. That
 * pointer alone says whether a slot is playing, so a chunk must stay alive for as long as a
 * channel holds it.
 */
#include "engine/audio/ChannelMixer.h"

#include <algorithm>
#include <cstring>

namespace rt {

namespace {
// SDL's add: the sample scaled by volume/128 (truncating toward zero), then the
// sum clipped to 16 bits.
int16_t AddScaled(int16_t into, int16_t sample, int volume) {
  // Multiplying before dividing keeps the precision, and the product fits an int. With into 30000,
  // sample 10000 and volume 64 the scaled sample is 5000, and the sum of 35000 is clipped to
  // 32767.
  const int sum = into + sample * volume / ChannelMixer::kMaxVolume;
  return static_cast<int16_t>(std::clamp(sum, -32768, 32767));
}
}  // namespace

void ChannelMixer::SetChannelCount(int count) { channels_.resize(static_cast<size_t>(std::max(count, 0))); }

ChannelMixer::Channel* ChannelMixer::At(int channel) {
  if (channel < 0 || channel >= ChannelCount()) return nullptr;
  return &channels_[static_cast<size_t>(channel)];
}

int ChannelMixer::Play(const SoundChunk* chunk, bool loop, int volume) {
  // MixChannel steps through any chunk that isn't mono by the device's width, so a chunk of
  // another width must never get a slot.
  if (!chunk || (chunk->Channels() != 1 && chunk->Channels() != deviceChannels_)) return -1;
  for (size_t i = 0; i < channels_.size(); ++i) {
    Channel& c = channels_[i];
    if (c.chunk) continue;
    // An empty chunk has nothing to sound: the channel is handed out and is free at once.
    c = {chunk->Frames() == 0 ? nullptr : chunk, 0, std::clamp(volume, 0, kMaxVolume), loop, false};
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

bool ChannelMixer::IsPlaying(int channel) const {
  return channel >= 0 && channel < ChannelCount() && channels_[static_cast<size_t>(channel)].chunk;
}

int ChannelMixer::PlayingCount() const {
  return static_cast<int>(
      std::count_if(channels_.begin(), channels_.end(), [](const Channel& c) { return c.chunk; }));
}

int ChannelMixer::PausedCount() const {
  return static_cast<int>(std::count_if(channels_.begin(), channels_.end(),
                                        [](const Channel& c) { return c.chunk && c.paused; }));
}

void ChannelMixer::Mix(uint8_t* stream, int bytes) {
  const auto length = static_cast<size_t>(std::max(bytes, 0));
  std::memset(stream, 0, length);
  // SDL hands over whole frames of 16-bit samples, suitably aligned.
  auto* out = reinterpret_cast<int16_t*>(stream);
  const size_t frames = length / sizeof(int16_t) / static_cast<size_t>(deviceChannels_);
  for (Channel& c : channels_)
    if (c.chunk && !c.paused) MixChannel(c, out, frames);
}

void ChannelMixer::MixChannel(Channel& channel, int16_t* out, size_t frames) const {
  const auto width = static_cast<size_t>(deviceChannels_);
  size_t done = 0;
  while (channel.chunk && done < frames) {
    const SoundChunk& chunk = *channel.chunk;
    // Takes what is left of the chunk or of the buffer, whichever is less. With 1000 frames, the
    // place at 900 and 256 wanted, the first pass adds 100; a looping chunk then adds 156 from its
    // start, while another frees its slot and leaves silence. Play never stores an empty chunk,
    // which would loop here forever.
    const size_t count = std::min(chunk.Frames() - channel.frame, frames - done);
    int16_t* to = out + done * width;
    // Volume 0 adds nothing, yet the channel moves on all the same.
    if (chunk.Channels() == 1) {
      const int16_t* from = chunk.Samples().data() + channel.frame;
      for (size_t f = 0; f < count; ++f)
        for (size_t c = 0; c < width; ++c, ++to) *to = AddScaled(*to, from[f], channel.volume);
    } else {
      const int16_t* from = chunk.Samples().data() + channel.frame * width;
      for (size_t i = 0; i < count * width; ++i) to[i] = AddScaled(to[i], from[i], channel.volume);
    }
    channel.frame += count;
    done += count;
    if (channel.frame < chunk.Frames()) continue;
    channel.frame = 0;
    if (!channel.loop) channel.chunk = nullptr;
  }
}

}  // namespace rt
