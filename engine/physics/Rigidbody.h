#pragma once
// Rigidbody: a falling or pushed body. Each physics step (before contacts) the
// runtime integrates its velocity and writes the new position to the transform
// (semi-implicit Euler). Scripts may still move the transform directly; the next
// step starts from wherever the object is. Bodies never collide, they only carry
// their object's volumes.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace rt {

enum class ForceMode { Force, Impulse };

class Rigidbody : public Behaviour {
 public:
  ~Rigidbody() override;

  float mass = 1;            // kilograms; forces divide by it
  bool useGravity = true;    // world gravity, see PhysicsWorld::gravity
  bool isKinematic = false;  // moved by scripts only
  Vec3 velocity{};           // world units per second

  // Force: newtons, acting through the next physics step, then cleared (call it
  // every frame for a lasting push). Impulse: changes velocity at once by force / mass.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  Vec3 PendingForce() const { return force_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Reflect(Fields& fields) override;

 private:
  friend class PhysicsWorld;
  void Integrate(Vec3 gravity, float dt);
  Vec3 force_{};
  int32_t slot_ = -1;
};

}  // namespace rt
