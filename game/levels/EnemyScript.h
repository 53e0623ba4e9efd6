#pragma once
// EnemyScript: the level enemy. It sits alone in a holder inside a wave, counts
// the player's shots itself (the laser kills at once), rams the jet by the hit
// rule of the level enemies (fatal below 2 hearts), and when killed explodes,
// drops a coin and a power-up roll, goes with its holder and reports the kill
// to its wave controller exactly once.
#include "engine/core/Ref.h"
#include "game/enemies/EnemyBase.h"

namespace rt {
class Animation;
}

namespace skybolt {

class LevelOne;
class JetFighter;

class EnemyScript : public EnemyBase {
 private:
  rt::Ref<rt::GameObject> parentObject;  // the holder

 public:
  rt::Ref<LevelOne> levelOne;

 private:
  int enemyHealth = 0;  // further player shots it survives
  rt::Ref<rt::Animation> animator;
  bool powerup = false;
  bool isCalled = false;
  bool isSelfKilled = false;
  rt::Ref<JetFighter> playerController;

 public:
  void Start() override;
  void OnTriggerEnter(rt::Collider& other) override;
  void Reflect(rt::Fields& fields) override;

 private:
  void JetTriggered(rt::GameObject& jet);
  void PlayerFireTriggered(rt::GameObject& shot);
  void EnemyKilled(rt::GameObject& enemy);
  void InstantiateCoinAndPowerups(rt::GameObject& enemy);
};

}  // namespace skybolt
