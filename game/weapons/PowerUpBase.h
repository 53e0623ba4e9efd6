#pragma once
// PowerUpBase: a pickup that a killed enemy drops. It falls as a vertical mover
// and leaves at the lower boundary. Most pickups get their effect from the
// power-up dispatcher through the jet; the subclasses with an effect of their
// own apply it on the jet's contact and are collected with their sound.
#include "engine/core/Ref.h"
#include "game/weapons/TranslateObject.h"

namespace rt {
class AudioSource;
}

namespace skybolt {

class JetFighter;

class PowerUpBase : public TranslateObject {
 public:
  rt::Ref<rt::AudioSource> powerUpAudioSource;  // the pickup's own sound, taken at start

  void DestroyObject();
  void Reflect(rt::Fields& fields) override;

 protected:
  void Start() override;
  virtual void AfterTriggerEnter() {}
  // Played on an object of its own, so the sound outlives the collected pickup.
  virtual void PlayPowerUpAudio();

  // The first step of every pickup's contact: true (and the pickup is going)
  // when `x` is the lower boundary.
  bool LeaveAtLowerBoundary(const rt::GameObject& x);
  // The jet's controller when `x` is the jet, else nullptr.
  static JetFighter* JetTouched(const rt::GameObject& x);
  // The jet took this pickup's own effect: it is gone, without a sound of its own.
  void Collected();
};

}  // namespace skybolt
