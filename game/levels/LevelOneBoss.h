#pragma once
// LevelOneBoss: the boss at the end of a level. It fires a shot every 3 s and
// shows its life as the x scale of its life bar, a thousandth less per damage
// step: one per player bullet, and with the laser one when the beam touches it
// and one more each physics step while it stays. When the bar drops below zero
// the body explodes and the level is won, once: the jet's children go off, every
// pooled enemy bullet vanishes, the gun stops, the jet flies off the top, the
// level-complete dialog opens and the next level unlocks.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/Template.h"

namespace skybolt {

class JetFighter;

class LevelOneBoss : public rt::Behaviour {
 private:
  rt::Template enemyFire;
  rt::Ref<rt::GameObject> fireInitializePoint;  // the muzzle

 public:
  rt::Ref<rt::GameObject> bigEnemyLifeBar;

 private:
  rt::Ref<rt::GameObject> boss;  // the body
  bool isGameCompleted = false;  // kept for the level designers; nothing reads it
  bool isDestroyed = false;

 public:
  static inline int demageValue = 1000;  // counts the damage steps down; never reset

 private:
  rt::Ref<JetFighter> playerController;

 public:
  void Start() override;
  void OnTriggerEnter(rt::Collider& other) override;
  void OnTriggerStay(rt::Collider& other) override;
  void Reflect(rt::Fields& fields) override;
  static void ReflectStatics(rt::Fields& fields);
  static void ResetStatics() { demageValue = 1000; }

  // Starts the boss's fire: a shot after 0.1 s, then every 3 s.
  void InitBulletManager();

  static constexpr float lifeStep = 0.001f;  // of the bar per damage step
  static constexpr float flyOffHeight = 40.5f;
  static constexpr float shotLifetime = 6;  // seconds before the pool takes a shot back

 private:
  void EnemyFire();
  void DamageStep();
  void JetTriggered(rt::GameObject& jet);
  void onGameCompletion();
  rt::Routine MovePlayerUpAndCompleteLevel();
  static bool LaserFiring();
};

}  // namespace skybolt
