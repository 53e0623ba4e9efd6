#pragma once
// LaserScript: the burning part of the laser beam. Unlike a bullet it is never
// used up: every endless-mode enemy inside it takes `detectionValue` when the
// contact begins and again at every physics step while it stays, and every kill
// by the beam drops a coin and makes a power-up roll.
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace skybolt {

class ParentStoreChildCount;

class LaserScript : public rt::Behaviour {
 public:
  rt::Ref<ParentStoreChildCount> parentStoreChildCount;  // found when the beam starts
  int detectionValue = 1;                                // damage per contact step

  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter(rt::Collider& other) override;
  void OnTriggerStay(rt::Collider& other) override;
  void Reflect(rt::Fields& fields) override;

 private:
  void Burn(rt::GameObject& x);
  void EnemyIsTriggered(rt::GameObject& enemy, std::string_view tag);
  void InstantiateCoinAndPowerups(rt::GameObject& target);
};

}  // namespace skybolt
