#pragma once
// MuzzleFlash: the short flash a volley shows at the gun. It sits in the
// volley's group as one more child, fades out over `lifetime` seconds of game
// time and then goes, telling the group parent like a bullet does, so a volley
// whose bullets all went first is still removed with its last child.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace rt {
class SpriteRenderer;
}

namespace skybolt {

class ParentStoreChildCount;

class MuzzleFlash : public rt::Behaviour {
 public:
  float lifetime = 0.08f;  // seconds of game time

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Reflect(rt::Fields& fields) override;

 private:
  rt::Ref<ParentStoreChildCount> parentStoreChildCount;
  rt::Ref<rt::SpriteRenderer> flash;
  float age = 0;
};

}  // namespace skybolt
