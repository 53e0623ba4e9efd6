/*
 * Copies a clip, its volume and its position to a new carrier object, starts it there and lets the
 * carrier watch its own source. The original may be destroyed as soon as PlayFrom returns.
 */
#include "game/weapons/DetachedSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "game/core/SoundManager.h"

namespace skybolt {

void DetachedSound::PlayFrom(const rt::AudioSource* source) {
  if (!source || !source->clip) return;
  rt::GameObject* carrier = rt::CreateObject("detached_sound");
  carrier->transform().SetPosition(source->gameObject().transform().position());
  auto* copy = carrier->AddComponent<rt::AudioSource>();
  // Playback is left to PlayAudio alone, which applies the sound setting.
  copy->playOnAwake = false;
  copy->clip = source->clip;
  copy->volume = source->volume;
  SoundManager::PlayAudio(copy);
  carrier->AddComponent<DetachedSound>()->playing = copy;
}

void DetachedSound::Update() {
  rt::AudioSource* source = playing.Get();
  // A paused source counts as alive, so pausing does not cut the sound off. If PlayAudio started
  // nothing, the carrier goes at its first Update.
  if (!source || (!source->isPlaying() && !source->isPaused())) rt::Destroy(gameObject());
}

void DetachedSound::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("playing", playing);
}

}  // namespace skybolt
