/*
 * Keeps bullets moving between a live list and free lists keyed by kind. A spawn first tries
 * Reuse, which wakes a released bullet; only when that finds nothing is an object made and passed
 * to Adopt. Release marks a bullet as not live and files it for reuse, but its handle stays in
 * live_ until Advance or a scene load sweeps it out. Both lists hold handles that can go empty
 * when an object is destroyed, so code reading them tests each one first.
 */
#include "engine/bullets/BulletPool.h"

#include <algorithm>

#include "engine/bullets/PooledBullet.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace rt {

BulletPool::BulletPool() { current_ = this; }

BulletPool::~BulletPool() {
  // A pool constructed later may have taken over current_, so only the pool it still names clears
  // it.
  if (current_ == this) current_ = nullptr;
}

void BulletPool::Run(Phase phase) {
  if (phase == Phase::Animate) Advance(Time::deltaTime);
}

void BulletPool::OnSceneLoaded() {
  // The old scene's bullets are gone with it; drop the empty handles.
  for (auto& [kind, list] : free_) std::erase_if(list, [](const Ref<PooledBullet>& b) { return !b; });
  std::erase_if(live_, [](const Ref<PooledBullet>& b) { return !b || !b->IsLive(); });
}

GameObject* BulletPool::Spawn(const Template& bullet, const BulletShot& shot) {
  // The template's data pointer is the key, so equal pointers share one free list.
  if (GameObject* go = Reuse(bullet.Data(), shot)) return go;
  return Adopt(Instantiate(bullet, shot.position, shot.rotation), bullet.Data(), shot);
}

GameObject* BulletPool::Spawn(const void* kind, const std::function<GameObject*(const BulletShot&)>& make,
                              const BulletShot& shot) {
  if (GameObject* go = Reuse(kind, shot)) return go;
  return Adopt(make(shot), kind, shot);
}

GameObject* BulletPool::Reuse(const void* kind, const BulletShot& shot) {
  auto it = free_.find(kind);
  if (it == free_.end()) return nullptr;
  auto& list = it->second;
  while (!list.empty()) {
    PooledBullet* b = list.back().Get();
    list.pop_back();
    // Destroyed bullets leave empty handles, and one awaiting destruction must not be fired again;
    // both are dropped and the search goes on.
    if (!b || b->gameObject().IsDestroying()) continue;
    GameObject& go = b->gameObject();
    go.transform().SetPosition(shot.position);
    go.transform().SetRotation(shot.rotation);
    b->velocity = shot.velocity;
    b->lifetime = shot.lifetime;
    b->age = 0;
    b->live_ = true;
    live_.push_back(b);
    // Activation comes last, so OnEnable handlers see the new position, velocity and age.
    go.SetActive(true);
    return &go;
  }
  return nullptr;
}

GameObject* BulletPool::Adopt(GameObject* go, const void* kind, const BulletShot& shot) {
  if (!go) return nullptr;
  auto* b = go->GetComponent<PooledBullet>();
  if (!b) b = go->AddComponent<PooledBullet>();
  // Set only here: a reused bullet keeps its kind and so returns to the same list.
  b->kind_ = kind;
  b->velocity = shot.velocity;
  b->lifetime = shot.lifetime;
  b->age = 0;
  b->live_ = true;
  live_.push_back(b);
  ++created_;
  return go;
}

void BulletPool::Release(PooledBullet& b) {
  // A second release stops here, before it could file the bullet twice.
  if (!b.live_) return;
  b.live_ = false;
  free_[b.kind_].push_back(&b);
  b.gameObject().SetActive(false);  // last: OnDisable handlers may spawn or release
}

void BulletPool::Release(GameObject& go) {
  if (auto* b = go.GetComponent<PooledBullet>()) Release(*b);
}

void BulletPool::ReleaseAll() {
  // By index: a handler run by a deactivation may fire new bullets, which stay live.
  const size_t count = live_.size();
  for (size_t i = 0; i < count; ++i)
    if (PooledBullet* b = live_[i].Get()) Release(*b);
}

void BulletPool::Advance(float dt) {
  // Release can run handlers that spawn and grow live_, so the loop uses indices; bullets appended
  // meanwhile wait for the next call.
  const size_t count = live_.size();
  for (size_t i = 0; i < count; ++i) {
    PooledBullet* b = live_[i].Get();
    if (!b || !b->live_) continue;
    if (b->enabled() && b->gameObject().activeInHierarchy()) {
      Transform& t = b->transform();
      if (b->velocity != Vec3{}) t.SetPosition(t.position() + b->velocity * dt);
    }
    // Disabled or inactive live bullets stand still but still age. With lifetime 1 and dt 0.25,
    // the fourth step reaches 1 and releases the bullet.
    b->age += dt;
    if (b->lifetime > 0 && b->age >= b->lifetime) Release(*b);
  }
  std::erase_if(live_, [](const Ref<PooledBullet>& b) { return !b || !b->IsLive(); });
}

size_t BulletPool::LiveCount() const {
  return size_t(
      std::count_if(live_.begin(), live_.end(), [](const Ref<PooledBullet>& b) { return b && b->IsLive(); }));
}

size_t BulletPool::PooledCount() const {
  size_t n = 0;
  for (const auto& [kind, list] : free_)
    n += size_t(std::count_if(list.begin(), list.end(), [](const Ref<PooledBullet>& b) { return bool(b); }));
  return n;
}

}  // namespace rt
