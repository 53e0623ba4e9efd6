/*
 * Moves one cloud down and sideways each frame and recycles it instead of destroying it. Start
 * seeds the cloud's generator, which then supplies each new position, size, speed and sprite.
 */
#include "game/effects/CloudDrift.h"

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"

namespace skybolt {

void CloudDrift::Start() {
  renderer_ = GetComponent<rt::SpriteRenderer>();
  // Clouds that share a name share a seed and so draw the same sequence.
  random_.engine.seed(std::hash<std::string>()(name()));  // each cloud its own, the same every run
  speedFactor_ = random_.Range(0.85f, 1.15f);
}

void CloudDrift::Update() {
  rt::Vec3 p = transform().position();
  p.y -= speed * speedFactor_ * rt::Time::deltaTime;
  p.x += wind * rt::Time::deltaTime;
  if (p.y < bottom) {
    // With the default top of 26, the cloud returns at a height from 26 to 30, which staggers the
    // arrivals.
    p = {random_.Range(xRange.x, xRange.y), top + random_.Range(0.0f, 4.0f), p.z};
    transform().SetPosition(p);
    NewLook();
    return;
  }
  transform().SetPosition(p);
}

void CloudDrift::NewLook() {
  rt::Random::Stream& random = random_;
  const float scale = random.Range(scaleRange.x, scaleRange.y);
  transform().SetLocalScale({scale, scale, 1});
  speedFactor_ = random.Range(0.85f, 1.15f);
  rt::SpriteRenderer* renderer = renderer_.Get();
  // Without a renderer the cloud still gets its new size and speed.
  if (!renderer) return;
  if (!sprites.empty())
    renderer->sprite = sprites[static_cast<size_t>(random.Range(0, static_cast<int>(sprites.size())))];
  renderer->flipX = random.Range(0, 2) == 1;
}

void CloudDrift::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("speed", speed);
  f.Field("wind", wind);
  f.Field("top", top);
  f.Field("bottom", bottom);
  f.Field("xRange", xRange);
  f.Field("scaleRange", scaleRange);
  f.Field("sprites", sprites);
}

}  // namespace skybolt
