/*
 * Keeps the state and clock of each sound apart from the mixer that makes it heard, so a source
 * counts time with or without a channel. LoadClip turns a file into a cached clip with a length
 * and, given an open device, a chunk; Play lists the source and StartChannel asks for a channel.
 * At each input phase Run adopts finished music, then Advance moves the listed sources on, loops
 * or ends them and drops those no longer playing. Methods that play, pause or load reach the
 * device through Mixer(), which first joins the worker opening it.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <span>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundPreset.h"
#include "engine/core/Log.h"
#include "engine/core/Threads.h"
#include "engine/core/Time.h"
#include "engine/data/DataFile.h"

namespace rt {

namespace {
// Positions are sums of float frame times; a hair of slack keeps a 0.4 s clip at
// exactly 24 frames of 1/60 s instead of 25 when rounding lands just short.
constexpr double kEndSlack = 1e-6;
}  // namespace

AudioSystem::AudioSystem(std::filesystem::path assetsDir, Output output) : assetsDir_(std::move(assetsDir)) {
  previous_ = current_;
  current_ = this;
  playing_.reserve(64);
  listenerPaused_ = AudioListener::pause;
  if (output == Output::Device) opening_ = Opening::Due;
}

// May run on the opening worker, so it uses mixer_ directly: through Mixer() that thread would
// join itself.
void AudioSystem::OpenMixer() {
  std::string reason;
  if (mixer_.Open(reason))
    channelOwners_.resize(static_cast<size_t>(mixer_.ChannelCount()));
  else
    Warn("No audio device ({}); the game runs without sound.", reason);
}

// The join also hands over what the worker wrote, mixer_ and channelOwners_. A failed opening
// counts as Done too, so the device is tried once.
MixerOutput& AudioSystem::Mixer() {
  if (opening_ == Opening::OnWorker) opener_.join();
  if (opening_ == Opening::Due) OpenMixer();
  opening_ = Opening::Done;
  return mixer_;
}

AudioSystem::~AudioSystem() {
  // Sources may outlive us (the world goes after the subsystems); they must not
  // reach a closed mixer or a freed chunk.
  for (auto& [name, clip] : clips_) clip->chunk = nullptr;
  for (Ref<AudioSource>& ref : playing_)
    if (AudioSource* s = ref.Get()) {
      s->channel_ = -1;
      s->listed_ = false;
    }
  // A device never asked for (the app quit before its first frame, say without
  // a window) is not opened just to be closed: that would only warn about it.
  if (opening_ == Opening::OnWorker) opener_.join();
  opening_ = Opening::Done;
  // get() waits for a render still running, and that render uses mixer_, so this has to come
  // before Close.
  for (MusicRender& render : rendering_) mixer_.Adopt(render.chunk.get());  // so Close frees it
  mixer_.Close();
  if (current_ == this) current_ = previous_;
}

void AudioSystem::Run(Phase phase) {
  if (phase != Phase::Input) return;
  if (opening_ == Opening::Due && !ThreadsAvailable()) {
    OpenMixer();
    opening_ = Opening::Done;
  } else if (opening_ == Opening::Due) {
    opening_ = Opening::OnWorker;
    opener_ = std::thread([this] {
      OpenMixer();
      SDL_TLSCleanup();  // SDL keeps a thread's error buffer until told, for threads it did not start
    });
  }
  if (!rendering_.empty()) AdoptRenderedMusic();
  Advance(Time::unscaledDeltaTime);
}

void AudioSystem::AdoptRenderedMusic() {
  for (size_t i = 0; i < rendering_.size();) {
    MusicRender& render = rendering_[i];
    // A deferred render (the browser's) is ready whenever asked.
    if (render.chunk.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) {
      ++i;
      continue;
    }
    // get() empties the future, so the entry must leave the list in this same pass. Later Play
    // calls find the chunk themselves; the loop below serves sources that began without it.
    render.clip->chunk = render.chunk.get();
    mixer_.Adopt(render.clip->chunk);
    for (Ref<AudioSource>& ref : playing_)
      if (AudioSource* s = ref.Get();
          s && s->isPlaying() && s->channel_ < 0 && s->clip.data() == render.clip.get())
        StartChannel(*s);
    rendering_[i] = std::move(rendering_.back());
    rendering_.pop_back();
  }
}

void AudioSystem::OnAppPaused(bool paused) {
  if (paused == appPaused_) return;
  appPaused_ = paused;
  if (paused) {
    Mixer().PauseAll();
    return;
  }
  // The two pauses can overlap: back from the background with the listener still paused, nothing
  // resumes until SyncListenerPause sees the flag cleared.
  if (!Audible()) return;
  for (Ref<AudioSource>& ref : playing_)
    if (AudioSource* s = ref.Get(); s && s->isPlaying()) Mixer().Resume(s->channel_);
}

void AudioSystem::SyncListenerPause() {
  // The flag is a plain static that announces no change, so each Advance compares it with the
  // value last applied.
  if (AudioListener::pause == listenerPaused_) return;
  listenerPaused_ = AudioListener::pause;
  if (listenerPaused_) {
    Mixer().PauseAll();
    return;
  }
  if (!Audible()) return;
  // Only what was playing comes back; a source paused on its own stays paused.
  for (Ref<AudioSource>& ref : playing_)
    if (AudioSource* s = ref.Get(); s && s->isPlaying()) Mixer().Resume(s->channel_);
}

void AudioSystem::Advance(float seconds) {
  SyncListenerPause();
  // In the background the app still reads its events each "frame"; nothing plays on.
  const double step = Audible() ? seconds : 0.0;
  for (size_t i = 0; i < playing_.size();) {
    AudioSource* s = playing_[i].Get();
    bool keep = s && s->isPlaying();
    if (keep && step > 0) {
      const double length = s->clip.length();
      s->position_ += step;
      if (s->position_ + kEndSlack >= length) {
        // Overshoot carries into the next round: a 0.4 s loop at 0.39 s, moved on by 0.05 s,
        // reaches 0.44 and wraps to 0.04. A clip of length 0 has no round to wrap into, so it
        // stops even when looping.
        if (s->loop && length > 0) {
          s->position_ = std::fmod(s->position_, length);
          // The remainder can itself land a hair before the end: 0.7999995 wraps to 0.3999995,
          // which the slack already counts as 0.4, so it becomes 0.
          if (s->position_ + kEndSlack >= length) s->position_ = 0;
        } else {
          s->state_ = AudioSource::State::Stopped;
          s->position_ = 0;
          ReleaseChannel(*s, false);  // the mixer plays out the last few samples itself
          keep = false;
        }
      }
    }
    if (keep && s->channel_ >= 0 && s->volume != s->appliedVolume_) {
      Mixer().SetVolume(s->channel_, s->volume);
      s->appliedVolume_ = s->volume;
    }
    if (keep) {
      ++i;
      continue;
    }
    // Play and UnPause list a source only when this is false, so clearing it lets a dropped one
    // return, while one paused and resumed between two frames is not listed twice.
    if (s) s->listed_ = false;
    playing_[i] = playing_.back();
    playing_.pop_back();
  }
}

void AudioSystem::Play(AudioSource& source) {
  if (!source.clip) {
    if (!source.warnedNoClip_)
      Warn("AudioSource on '{}' was asked to play but has no clip.", source.gameObject().name());
    source.warnedNoClip_ = true;
    return;
  }
  if (source.isPaused()) {
    UnPause(source);
    return;
  }
  // A source already playing starts over; its old channel is halted first, or the sound would
  // overlap itself.
  ReleaseChannel(source, true);
  source.state_ = AudioSource::State::Playing;
  source.position_ = 0;
  if (!source.listed_) {
    playing_.emplace_back(&source);
    source.listed_ = true;
  }
  StartChannel(source);
}

void AudioSystem::Pause(AudioSource& source) {
  if (!source.isPlaying()) return;
  // The source keeps its channel, so UnPause can resume the sound in place; its list entry goes at
  // the next Advance.
  source.state_ = AudioSource::State::Paused;
  Mixer().Pause(source.channel_);
}

void AudioSystem::UnPause(AudioSource& source) {
  if (!source.isPaused()) return;
  source.state_ = AudioSource::State::Playing;
  if (!source.listed_) {
    playing_.emplace_back(&source);
    source.listed_ = true;
  }
  // While everything is held still only the state changes; the channel resumes with the other
  // playing sources once both pauses are gone.
  if (Audible()) Mixer().Resume(source.channel_);
}

// The list is left alone here: the next Advance drops the entry, unless Play has set the state
// back by then.
void AudioSystem::Stop(AudioSource& source) {
  source.state_ = AudioSource::State::Stopped;
  source.position_ = 0;
  ReleaseChannel(source, true);
}

void AudioSystem::StartChannel(AudioSource& source) {
  const AudioClipData* data = source.clip.data();
  // Without a device, or while music still renders, the source stays Playing with channel_ at -1
  // and its clock runs on unheard.
  if (!Mixer().IsOpen() || !data || !data->chunk) return;
  const int channel = Mixer().Play(data->chunk, source.loop, source.volume);
  if (channel < 0) return;
  const auto index = static_cast<size_t>(channel);
  if (index >= channelOwners_.size()) channelOwners_.resize(static_cast<size_t>(Mixer().ChannelCount()));
  // The mixer may hand out a channel we still think busy (it finished first); the
  // old owner no longer sounds, so it must not halt the new sound later.
  if (AudioSource* previous = channelOwners_[index].Get()) previous->channel_ = -1;
  channelOwners_[index] = &source;
  source.channel_ = channel;
  source.appliedVolume_ = source.volume;
  // An earlier PauseAll did not cover this new sound, so it is held here.
  if (!Audible()) Mixer().Pause(channel);
}

void AudioSystem::ReleaseChannel(AudioSource& source, bool halt) {
  const int channel = source.channel_;
  source.channel_ = -1;
  if (channel < 0 || static_cast<size_t>(channel) >= channelOwners_.size()) return;
  Ref<AudioSource>& owner = channelOwners_[static_cast<size_t>(channel)];
  // Only the channel's present owner may halt it or clear the entry; otherwise another source's
  // sound would be cut off.
  if (owner.Get() != &source) return;
  if (halt) Mixer().Halt(channel);
  owner.Reset();
}

AudioClip AudioSystem::LoadClip(const std::string& name, std::string& error) {
  // Keys are names as written, so sounds/coin and sounds/coin.json are loaded separately even when
  // they lead to one file. Failures are not kept, so the next call looks at the disk again.
  if (auto it = clips_.find(name); it != clips_.end()) return AudioClip(it->second);
  if (name.empty()) {
    error = "empty sound name";
    return {};
  }
  const std::filesystem::path base = assetsDir_ / name;
  std::filesystem::path file = base;
  const std::string ext = base.extension().string();
  if (ext != ".json" && ext != ".wav") {
    std::error_code ec;
    // The ending is appended, not swapped: sounds/v1.2 has the extension .2 and becomes
    // sounds/v1.2.json. The .json file wins when both exist.
    file = std::filesystem::path(base.string() + ".json");
    if (!std::filesystem::exists(file, ec)) file = std::filesystem::path(base.string() + ".wav");
    if (!std::filesystem::exists(file, ec)) {
      error = fmt::format("sound '{}' not found: no {}.json or {}.wav", name, base.string(), base.string());
      return {};
    }
  }
  std::shared_ptr<AudioClipData> data =
      file.extension() == ".wav" ? LoadWav(name, file, error) : LoadPreset(name, file, error);
  if (!data) return {};
  clips_.emplace(name, data);
  return AudioClip(std::move(data));
}

std::shared_ptr<AudioClipData> AudioSystem::LoadMusic(const std::string& name,
                                                      const std::filesystem::path& file,
                                                      const nlohmann::json& json, std::string& error) {
  auto score = std::make_shared<MusicScore>();
  std::string reason;
  if (!score->Parse(json, reason)) {
    error = fmt::format("{}: {}", file.string(), reason);
    return nullptr;
  }
  auto data = std::make_shared<AudioClipData>();
  data->name = name;
  // The length comes from the parsed score, not from rendered samples, so a source can keep time
  // before the chunk is in.
  data->length = static_cast<float>(score->SampleCount()) / SoundPreset::kSampleRate;
  if (MixerOutput& mixer = Mixer(); mixer.IsOpen()) {
    // A minute of music takes tens of milliseconds to render and convert:
    // never on a frame. The browser build has no threads and renders it at once.
#ifdef __EMSCRIPTEN__
    const auto policy = std::launch::deferred;
#else
    const auto policy = std::launch::async;
#endif
    rendering_.push_back({data, std::async(policy, [score, &mixer] {
                            return mixer.ConvertOffThread(score->Synthesize(), SoundPreset::kSampleRate);
                          })});
  }
  return data;
}

std::shared_ptr<AudioClipData> AudioSystem::LoadPreset(const std::string& name,
                                                       const std::filesystem::path& file,
                                                       std::string& error) {
  std::string text;
  if (!DataFile::ReadText(file.string(), text, error)) return nullptr;
  // Samples found for the same text skip parsing and checking. Music returns before Keep below, so
  // it is parsed on each load.
  ClipSamples samples = ClipSamples::Known(text);
  if (!samples) {
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
      error = fmt::format("{}: not valid JSON", file.string());
      return nullptr;
    }
    if (MusicScore::IsMusic(json)) return LoadMusic(name, file, json, error);
    SoundPreset preset;
    std::string reason;
    if (!preset.Parse(json, reason)) {
      error = fmt::format("{}: {}", file.string(), reason);
      return nullptr;
    }
    samples = ClipSamples::Keep(std::move(text), preset);
  }
  auto data = std::make_shared<AudioClipData>();
  data->name = name;
  data->samples = samples;
  data->length = static_cast<float>(samples.size()) / SoundPreset::kSampleRate;
  // Only a device needs the samples themselves.
  if (MixerOutput& mixer = Mixer(); mixer.IsOpen())
    data->chunk = mixer.BorrowChunk(samples.Get(), SoundPreset::kSampleRate);  // they stay for the process
  return data;
}

std::shared_ptr<AudioClipData> AudioSystem::LoadWav(const std::string& name,
                                                    const std::filesystem::path& file, std::string& error) {
  std::string text;
  if (!DataFile::ReadText(file.string(), text, error)) return nullptr;
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  SDL_AudioSpec wav;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // Decoded just for the format and byte count, also when silent, so a broken file fails alike
  // with and without a device. The 1 has SDL close rw, on failure too.
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &wav, &buffer, &length)) {
    error = fmt::format("{}: not a readable WAV file ({})", file.string(), SDL_GetError());
    return nullptr;
  }
  SDL_FreeWAV(buffer);
  // Bytes for one sample on every channel: 16-bit stereo gives 2 * (16 / 8) = 4, so 176400 bytes
  // are 44100 frames, one second at 44100 Hz. The check below keeps both later divisions from
  // dividing by zero.
  const int frameBytes = wav.channels * (SDL_AUDIO_BITSIZE(wav.format) / 8);
  if (wav.freq <= 0 || frameBytes <= 0) {
    error = fmt::format("{}: WAV file with no sample format", file.string());
    return nullptr;
  }
  auto data = std::make_shared<AudioClipData>();
  data->name = name;
  const auto frames = length / frameBytes;  // whole frames
  data->length = static_cast<float>(frames) / static_cast<float>(wav.freq);
  if (Mixer().IsOpen()) {
    std::string reason;
    data->chunk = Mixer().MakeChunkFromWav(bytes, reason);
    if (!data->chunk) Warn("{}: the mixer cannot play it ({}); it stays silent.", file.string(), reason);
  }
  return data;
}

}  // namespace rt
