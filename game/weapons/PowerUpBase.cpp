#include "game/weapons/PowerUpBase.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "game/core/Constants.h"
#include "game/jet/JetFighter.h"
#include "game/weapons/DetachedSound.h"

namespace skybolt {

void PowerUpBase::Start() { powerUpAudioSource = gameObject().GetComponent<rt::AudioSource>(); }

void PowerUpBase::PlayPowerUpAudio() { DetachedSound::PlayFrom(powerUpAudioSource.Get()); }

void PowerUpBase::DestroyObject() { rt::Destroy(gameObject()); }

bool PowerUpBase::LeaveAtLowerBoundary(const rt::GameObject& x) {
  if (!x.CompareTag(Constants::lowerBoundaryColliderTag)) return false;
  DestroyObject();
  return true;
}

JetFighter* PowerUpBase::JetTouched(const rt::GameObject& x) {
  return x.CompareTag(Constants::jetFighterTag) ? x.GetComponent<JetFighter>() : nullptr;
}

// Silent: the sound of a pickup belongs to the dispatcher's removal, which
// also handles the magnet and rocket tags; playing here as well doubled it.
void PowerUpBase::Collected() { DestroyObject(); }

void PowerUpBase::Reflect(rt::Fields& f) {
  TranslateObject::Reflect(f);
  f.Field("powerUpAudioSource", powerUpAudioSource);
  f.Operation("DestroyObject", &PowerUpBase::DestroyObject);
  f.Operation("PlayPowerUpAudio", &PowerUpBase::PlayPowerUpAudio);
}

}  // namespace skybolt
