#pragma once
// FireBallTranslate: the fireball, a body pulled down by an extra multiple of
// gravity. It ends the jet's life on contact whatever the hearts and the shield
// (not in the grace period after a continue) and goes below the lower boundary.
// Its going opens the fireball gate again.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace rt {
class Rigidbody;
}

namespace skybolt {

class FireBallTranslate : public rt::Behaviour {
 private:
  rt::Ref<rt::Rigidbody> rigidBody;
  float gravitySpeed = 1;  // 0 to 10

 public:
  void Awake() override;
  void Update() override;
  void OnTriggerEnter(rt::Collider& other) override;
  void OnTriggerExit(rt::Collider& other) override;
  void OnDestroy() override;
  void Reflect(rt::Fields& fields) override;
};

}  // namespace skybolt
