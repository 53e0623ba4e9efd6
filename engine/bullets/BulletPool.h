#pragma once
// BulletPool: pooled enemy bullets of one App. Each bullet is an ordinary object
// made from a template (its behaviours, volumes and sprite as authored) plus a
// PooledBullet. Released bullets are deactivated and kept, not destroyed, and
// the next shot of the same template reuses one: it is moved, turned and
// activated again (OnEnable runs again; Awake and Start do not).
//
// The pool moves its live bullets in the animate phase. A bullet the game
// destroys is simply forgotten; a scene switch empties the pool.
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/data/Template.h"

namespace rt {

class GameObject;
class PooledBullet;

struct BulletShot {
  Vec3 position{};
  Quat rotation{};
  Vec3 velocity{};
  float lifetime = 8;
};

class BulletPool : public Subsystem {
 public:
  BulletPool();
  ~BulletPool() override;
  static BulletPool* Current() { return current_; }

  const char* Name() const override { return "bullets"; }
  void Run(Phase phase) override;
  void OnSceneLoaded() override;

  // A live bullet of `bullet`, reused or newly made; nullptr if the template
  // cannot be instantiated (the reason is logged).
  GameObject* Spawn(const Template& bullet, const BulletShot& shot);
  // The same for objects made by code: `kind` tells free lists apart.
  GameObject* Spawn(const void* kind, const std::function<GameObject*(const BulletShot&)>& make,
                    const BulletShot& shot);
  void Release(PooledBullet& bullet);
  void Release(GameObject& bullet);
  // Every live bullet back to the pool at once, none destroyed.
  void ReleaseAll();

  // Moves live bullets and ages them by `dt` scaled seconds.
  void Advance(float dt);

  size_t LiveCount() const;
  size_t PooledCount() const;  // released and waiting for reuse
  size_t CreatedCount() const { return created_; }

 private:
  GameObject* Reuse(const void* kind, const BulletShot& shot);
  GameObject* Adopt(GameObject* made, const void* kind, const BulletShot& shot);

  std::unordered_map<const void*, std::vector<Ref<PooledBullet>>> free_;
  std::vector<Ref<PooledBullet>> live_;
  size_t created_ = 0;
  static inline BulletPool* current_ = nullptr;
};

}  // namespace rt
