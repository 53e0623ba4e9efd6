#pragma once
// enemyBoss: a small level-mode minion. Any hit kills it (a player shot, or the
// jet, which it rams by the level enemies' rule, fatal below 2 hearts); it
// explodes and drops a power-up roll and a coin. It counts toward no wave.
#include "engine/core/Ref.h"
#include "game/enemies/EnemyBase.h"

namespace skybolt {

class JetFighter;

class enemyBoss : public EnemyBase {
 private:
  rt::Ref<rt::GameObject> parentObject;  // nothing sets it
  rt::Ref<JetFighter> playerController;

 public:
  void Start() override;
  void OnTriggerEnter(rt::Collider& other) override;
  void Reflect(rt::Fields& fields) override;

 private:
  void JetTriggered(rt::GameObject& jet);
  void EnemyKilled(rt::GameObject& enemy);
  void InstantiateCoinAndPowerups(rt::GameObject& enemy);
};

}  // namespace skybolt
