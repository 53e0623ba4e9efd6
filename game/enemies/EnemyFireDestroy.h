#pragma once
// EnemyFireDestroy: on every endless-mode enemy shot. Touching the jet it
// applies the jet hit rule (a heart lost leaves the shot flying; a fatal hit
// removes it); it goes at the lower boundary. Its movement is the template's.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace skybolt {

class JetFighter;

class EnemyFireDestroy : public rt::Behaviour {
 public:
  rt::Ref<JetFighter> playerController;

  void Start() override;
  void OnTriggerEnter(rt::Collider& other) override;
  void Reflect(rt::Fields& fields) override;

 private:
  void HitTheJet(rt::GameObject& jet);
};

}  // namespace skybolt
