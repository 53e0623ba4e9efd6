#pragma once
// CloudDrift: a cloud of the decoration layer above the ground. It drifts down
// the playfield a little faster than the ground scrolls (it is nearer) and
// sways with the wind; once below the screen it comes back above the top with
// a new look. Its draws come from a generator of its own: even the shared
// visual stream moves the camera's shake, which steers the finger's jet, so a
// seeded run plays the same only if the clouds take nothing from it.
#include <random>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace skybolt {

class CloudDrift : public rt::Behaviour {
 public:
  float speed = 2.4f;               // world units per second, downwards
  float wind = 0.15f;               // sideways drift, world units per second
  float top = 26, bottom = -6;      // world y where a cloud comes back, and where it leaves
  rt::Vec2 xRange{-84.5f, -70.5f};  // where a returning cloud may sit
  rt::Vec2 scaleRange{0.8f, 1.3f};
  std::vector<rt::Sprite> sprites;  // looks to choose from

  void Start() override;
  void Update() override;
  void Reflect(rt::Fields& fields) override;

 private:
  void NewLook();

  rt::Ref<rt::SpriteRenderer> renderer_;
  rt::Random::Stream random_{std::mt19937_64{7}};  // seeded again from the name at Start
  float speedFactor_ = 1;
};

}  // namespace skybolt
