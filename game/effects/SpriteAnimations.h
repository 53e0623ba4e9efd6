#pragma once
// SpriteAnimations: steps its object's sprite through a list of frames at a fixed
// interval, looping while the object is enabled. Used by explosions, coins and
// anything else the scene data wants to flip through frames.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace rt {
class SpriteRenderer;
}

namespace skybolt {

class SpriteAnimations : public rt::Behaviour {
 public:
  std::vector<rt::Sprite> spriteList;  // the frames in playing order; at least one
  rt::Ref<rt::SpriteRenderer> spriteRenderer;
  float startTime = 0;     // seconds from enabling to the first change
  float timeInterval = 0;  // seconds between changes
  int startIndex = 0;      // the frame shown last

  void OnStartInvokeRepeat();
  void OnStopInvokeRepeat();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Reflect(rt::Fields& fields) override;

 private:
  void StartAnimation();
};

}  // namespace skybolt
