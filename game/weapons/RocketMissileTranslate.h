#pragma once
// RocketMissileTranslate: one rocket of a launched group. It flies up as a
// vertical mover and destroys every enemy it touches outright (no hit counting,
// no drop) until it leaves at the upper boundary; its end makes the launcher
// ready again.
#include "engine/core/Ref.h"
#include "game/weapons/TranslateObject.h"

namespace skybolt {

class ExplosionManager;
class ParentStoreChildCount;

class RocketMissileTranslate : public TranslateObject {
 public:
  rt::Ref<ParentStoreChildCount> parentStoreChildCount;  // the group's parent, found at start
  rt::Ref<ExplosionManager> explosionManager;  // kept for the scene data; the manager is found by name

  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter(rt::Collider& other) override;
  void Reflect(rt::Fields& fields) override;
};

}  // namespace skybolt
