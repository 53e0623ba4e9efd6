#pragma once
// CoinTranslate: a dropped coin. It falls as a physics body with extra gravity,
// flies toward the jet while the magnet is on (only if it knew the jet when it
// started), and adds one coin, stored at once, when the jet touches it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace rt {
class AudioSource;
class Rigidbody;
}  // namespace rt

namespace skybolt {

class CoinTranslate : public rt::Behaviour {
 public:
  float moveTowardSpeed = 5;  // magnet pull, world units per second
  float addForce = 0.5f;      // extra gravity, as a factor of the body's own

 private:
  rt::Ref<rt::Rigidbody> rigidBody;
  rt::Ref<rt::AudioSource> audioSource;
  rt::Ref<rt::GameObject> currentPlayerPos;  // the jet, if it was active when the coin started

 public:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(rt::Collider& other) override;
  void Reflect(rt::Fields& fields) override;
};

}  // namespace skybolt
