#pragma once
// PhysicsWorld: the contact and body service of one App, run in the physics phase.
//
// Each frame it takes as many fixed steps of Time::fixedDeltaTime scaled seconds as
// the accumulated frame time holds (none at time scale 0, at most
// Time::maximumDeltaTime worth). A step integrates the rigid bodies, finds every
// overlapping pair of volumes, and only then delivers OnTriggerEnter (first
// overlapping step), OnTriggerStay (every later one) and OnTriggerExit (the step
// they separate) to every enabled behaviour of both objects, the earlier-registered
// volume's object first, pairs in a stable order. Handlers may create, move,
// deactivate or destroy anything. A volume that stops taking part (deactivated,
// disabled, destroyed) leaves its pairs silently; an object that is only scheduled
// for destruction is still alive and keeps receiving and sending contacts until
// the end of its frame.
#include <cstdint>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Subsystem.h"
#include "engine/core/World.h"
#include "engine/physics/ContactGrid.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/Shape2D.h"

namespace rt {

class Collider;
class Rigidbody;
class Transform;

struct PhysicsSettings {
  // Broadphase cell in world units, about one enemy across. 1.5 is a few per
  // cent faster in the game's sparse playfield but loses more than that where
  // volumes crowd (contacts_bench with 3000 sensors), so 1 stays.
  float cellSize = 1.0f;
  Vec3 gravity{0, -9.81f, 0};
};

class PhysicsWorld : public Subsystem, private World::Listener {
 public:
  explicit PhysicsWorld(PhysicsSettings settings = {});
  ~PhysicsWorld() override;
  // The physics world of the running App, or nullptr.
  static PhysicsWorld* Current() { return current_; }

  const char* Name() const override { return "physics"; }
  void Run(Phase phase) override;

  // Adds scaled seconds to the accumulator and runs the steps it holds.
  void Advance(float scaledSeconds);
  // One fixed step: bodies, then contacts found and delivered.
  void Step(float dt = 0.02f);

  Vec3 gravity;
  void SetCellSize(float cellSize) { grid_.SetCellSize(cellSize); }

  // The first volume hit by a ray from `origin` along `direction` (need not be unit
  // length) within maxDistance. Volumes that contain the origin are skipped, so a
  // ray fired from inside its shooter's own volume sees what lies ahead.
  // `accept`, when given, picks which volumes the ray may hit (by tag, say).
  RaycastHit2D Raycast2D(Vec2 origin, Vec2 direction,
                         float maxDistance = std::numeric_limits<float>::infinity(),
                         const std::function<bool(const Collider&)>& accept = {});
  // Every volume containing the point, nearest the camera (smallest z) first and,
  // at equal depth, the most recently created object first.
  void OverlapPointAll(Vec2 point, std::vector<Collider*>& out);
  // The first of OverlapPointAll, or nullptr: what a pointer press picks.
  Collider* OverlapPoint(Vec2 point);

  // Called by Collider and Rigidbody as they start and stop taking part.
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);

  size_t ColliderCount() const { return live_.size() - leftSinceCompaction_; }
  size_t PairCount() const { return pairs_.size(); }
  uint64_t StepCount() const { return steps_; }

 private:
  static constexpr int kCachedReceivers = 6;
  static constexpr int8_t kTooManyReceivers = -1;  // a receiverCount: more than fit
  // What a slot's object hears (TypeInfo::TriggerHook bits), or this: not looked up yet.
  static constexpr uint8_t kHooksUnknown = 0x80;
  // Only the contact delivery reads these, and only for a volume whose object
  // has a handler for the event: one cache line each.
  struct alignas(64) Proxy {
    GameObject* owner = nullptr;  // the collider's object
    // The object's behaviours that have contact handlers, looked up while
    // slotHooks_ says so.
    int8_t receiverCount = 0;
    uint8_t receiverHooks[kCachedReceivers];  // the handlers each overrides (TypeInfo::TriggerHook)
    Behaviour* receivers[kCachedReceivers];
  };
  struct Pair {
    uint64_t key;            // lower uid << 32 | higher uid: the stable delivery order
    uint32_t first, second;  // proxy slots, `first` holds the lower uid
  };
  enum class Event : uint8_t { Enter, Stay, Exit };
  // What the pair test needs of a volume, packed: the bounds are apart (the
  // broadphase reads them as a list), a turned box's corners too (shapes_).
  struct ShapeCore {
    Vec2 center;
    float radius;
    Shape2D::Kind kind;
    bool axisAligned;
  };

  // World::Listener: a behaviour joining or leaving an object may change what it hears.
  void OnComponentAdded(Behaviour& behaviour) override;
  void OnComponentDestroyed(Component& component) override;
  void ForgetHooks(const GameObject& object);

  void IntegrateBodies(float dt);
  void ComputeShapes();
  void FindOverlaps();
  bool Overlaps(uint32_t i, uint32_t j) const;
  void DiffAndDeliver();
  bool IsCurrent(uint32_t slot, uint32_t uid) const;
  bool Hears(uint32_t slot, uint8_t hook) const { return slotHooks_[slot] & (hook | kHooksUnknown); }
  void Deliver(Event event, const Pair& pair);
  void Deliver(Event event, uint32_t slot, Collider& other);
  void CacheReceivers(uint32_t slot);
  static void Call(Event event, Behaviour& receiver, Collider& other);
  void CompactLive();
  void SortCandidates();

  World* world_ = nullptr;  // the world we listen to
  ContactGrid grid_;
  std::vector<Proxy> proxies_;
  // Each slot's volume, nullptr when the slot is free: cleared by
  // RemoveCollider before the component dies.
  std::vector<Collider*> slotColliders_;
  // The uid of each slot's volume, 0 when the slot is free. Uids are never
  // reused: they tell a new volume from an old one in the same slot. Apart
  // from the proxies, so that checking thousands of contacts a step stays in cache.
  std::vector<uint32_t> slotUids_;
  // Per slot, the handlers its object has (kHooksUnknown until looked up): a
  // contact nobody handles (most stays) costs a byte, not a visit to the objects.
  std::vector<uint8_t> slotHooks_;
  std::vector<uint32_t> freeProxies_;
  // A volume taking part, with what the shape loop reads, so that it goes
  // straight to the collider and its transform.
  struct LiveEntry {
    uint32_t slot, uid;
    const Collider* collider;
    const Transform* transform;
    const GameObject* owner;
  };
  // Volumes taking part, in registration (uid) order, so that grid indices order
  // pairs the way they are delivered. Leavers stay as stale entries until the
  // next step compacts the list.
  std::vector<LiveEntry> live_;
  size_t leftSinceCompaction_ = 0;
  std::vector<Rigidbody*> bodies_;  // nullptr where a body left during a step
  std::vector<uint32_t> freeBodies_;
  uint32_t nextUid_ = 1;

  // Per-step buffers, kept to avoid allocating in steady state.
  std::vector<Aabb2D> bounds_;
  std::vector<ShapeCore> cores_;
  std::vector<Shape2D> shapes_;            // whole, read only where a turned box takes part
  std::vector<const GameObject*> owners_;  // each live volume's object, at hand for the pair loop
  std::vector<std::pair<uint32_t, uint32_t>> candidates_;
  std::vector<Pair> found_;  // this step's pairs; after the swap, the last step's
  std::vector<Pair> pairs_;  // overlapping after the last step, sorted by key
  std::vector<uint32_t> rowStart_;
  std::vector<uint32_t> rowFill_;
  std::vector<uint32_t> sortedPartners_;
  std::vector<uint32_t> partnerStart_;  // SortCandidates' first pass: candidates by their second index
  std::vector<uint32_t> byPartner_;

  double accumulator_ = 0;
  uint64_t steps_ = 0;
  static inline PhysicsWorld* current_ = nullptr;
};

// Shorthands on the running App's physics world.
inline RaycastHit2D Raycast2D(Vec2 origin, Vec2 direction,
                              float maxDistance = std::numeric_limits<float>::infinity(),
                              const std::function<bool(const Collider&)>& accept = {}) {
  PhysicsWorld* w = PhysicsWorld::Current();
  return w ? w->Raycast2D(origin, direction, maxDistance, accept) : RaycastHit2D{};
}
inline Collider* OverlapPoint(Vec2 point) {
  PhysicsWorld* w = PhysicsWorld::Current();
  return w ? w->OverlapPoint(point) : nullptr;
}

}  // namespace rt
