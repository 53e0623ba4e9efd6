/*
 * Fades a sprite by its age, destroys the object once the lifetime is over and reports that to the
 * group parent.
 */
#include "game/weapons/MuzzleFlash.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/render/SpriteRenderer.h"
#include "game/effects/ParentStoreChildCount.h"

namespace skybolt {

void MuzzleFlash::Start() {
  parentStoreChildCount = gameObject().GetComponentInParent<ParentStoreChildCount>();
  flash = gameObject().GetComponent<rt::SpriteRenderer>();
}

void MuzzleFlash::Update() {
  age += rt::Time::deltaTime;
  // With lifetime 0.08 and age 0.02 alpha is 0.75. The 0.001 floor keeps a zero lifetime from
  // dividing by zero; such a flash goes in its first Update.
  if (rt::SpriteRenderer* sprite = flash.Get())
    sprite->color.a = std::clamp(1 - age / std::max(lifetime, 0.001f), 0.f, 1.f);
  if (age >= lifetime) rt::Destroy(gameObject());
}

void MuzzleFlash::OnDestroy() {
  if (ParentStoreChildCount* parent = parentStoreChildCount.Get()) parent->DestroyTheParent();
}

void MuzzleFlash::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("lifetime", lifetime);
  f.Field("parentStoreChildCount", parentStoreChildCount);
  f.Field("age", age);
}

}  // namespace skybolt
