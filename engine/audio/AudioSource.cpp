#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/data/Fields.h"

namespace rt {

void AudioSource::Play() {
  if (AudioSystem* audio = AudioSystem::Current()) audio->Play(*this);
}

void AudioSource::Pause() {
  if (AudioSystem* audio = AudioSystem::Current()) audio->Pause(*this);
}

void AudioSource::UnPause() {
  if (AudioSystem* audio = AudioSystem::Current()) audio->UnPause(*this);
}

void AudioSource::Stop() {
  if (AudioSystem* audio = AudioSystem::Current()) {
    audio->Stop(*this);
    return;
  }
  state_ = State::Stopped;
  position_ = 0;
  channel_ = -1;
}

void AudioSource::OnEnable() {
  // A source added in code gets its clip after AddComponent; no clip yet is not a mistake.
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Reflect(Fields& f) {
  Behaviour::Reflect(f);
  f.Field("clip", clip);
  f.Field("volume", volume);
  f.Field("loop", loop);
  f.Field("playOnAwake", playOnAwake);
  // Read by the driver (`get NAME AudioSource.isPlaying`); writing it plays or stops.
  f.Property<bool>(
      "isPlaying", [this] { return isPlaying(); }, [this](const bool& play) { play ? Play() : Stop(); });
  f.Operation("Play", &AudioSource::Play);
  f.Operation("Pause", &AudioSource::Pause);
  f.Operation("UnPause", &AudioSource::UnPause);
  f.Operation("Stop", &AudioSource::Stop);
}

}  // namespace rt
