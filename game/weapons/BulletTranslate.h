#pragma once
// BulletTranslate: one bullet of a player volley, flying up its own axis. In the
// endless mode it damages the first enemy it touches and is spent; a kill
// explodes the enemy and drops a coin, and the bullet's first kill also rolls
// for a power-up. In both modes it leaves at the upper boundary.
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/weapons/TranslateObject.h"

namespace skybolt {

class ParentStoreChildCount;

class BulletTranslate : public TranslateObject {
 public:
  rt::Ref<ParentStoreChildCount> parentStoreChildCount;  // the volley's parent, found at start
  int detectionValue = 1;                                // damage this bullet deals, 1 to 10
  bool powerupActive = false;                            // this bullet may still roll for a power-up
  bool isCalled = false;                                 // kept for the scene data; nothing reads it

  static constexpr float kBulletSpeed = 8;        // world units per second, shared by every mover
  static constexpr float kPowerUpRollPause = 10;  // seconds before a bullet may roll again

  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter(rt::Collider& other) override;
  void Reflect(rt::Fields& fields) override;

 private:
  void EnemyIsTriggered(rt::GameObject& enemy, std::string_view tag);
  void InstantiateCoinAndPowerups(rt::GameObject& target);
  rt::Routine EnablePowerUpMethod();
};

}  // namespace skybolt
