#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace rt {

PhysicsWorld::PhysicsWorld(PhysicsSettings settings) : gravity(settings.gravity), grid_(settings.cellSize) {
  current_ = this;
  world_ = World::CurrentOrNull();
  if (world_) world_->AddListener(this);
}

PhysicsWorld::~PhysicsWorld() {
  // Components that outlive us must not call back into a dead world.
  for (Collider* c : slotColliders_)
    if (c) c->proxy_ = -1;
  for (Rigidbody* b : bodies_)
    if (b) b->slot_ = -1;
  if (world_) world_->RemoveListener(this);
  if (current_ == this) current_ = nullptr;
}

void PhysicsWorld::Run(Phase phase) {
  if (phase == Phase::Physics) Advance(Time::deltaTime);
}

void PhysicsWorld::Advance(float scaledSeconds) {
  if (scaledSeconds > 0) accumulator_ += scaledSeconds;
  accumulator_ = std::min(accumulator_, double(Time::maximumDeltaTime));
  // Headless frames are exact fractions of a second; the tolerance keeps rounding
  // from postponing a step that the frame time holds.
  const double step = Time::fixedDeltaTime;
  while (accumulator_ >= step - 1e-6) {
    Step(Time::fixedDeltaTime);
    accumulator_ -= step;
  }
}

void PhysicsWorld::Step(float dt) {
  ++steps_;
  IntegrateBodies(dt);
  FindOverlaps();
  DiffAndDeliver();
}

void PhysicsWorld::IntegrateBodies(float dt) {
  for (size_t i = 0; i < bodies_.size(); ++i)
    if (Rigidbody* b = bodies_[i]) b->Integrate(gravity, dt);
}

void PhysicsWorld::CompactLive() {
  if (leftSinceCompaction_ == 0) return;
  std::erase_if(live_, [this](const LiveEntry& e) { return !IsCurrent(e.slot, e.uid); });
  leftSinceCompaction_ = 0;
}

void PhysicsWorld::ComputeShapes() {
  const size_t n = live_.size();
  shapes_.resize(n);
  bounds_.resize(n);
  cores_.resize(n);
  owners_.resize(n);
  // Volumes and transforms lie all over the heap, and a drawn frame has pushed
  // them out of the cache: the loop asks the memory for those some volumes
  // ahead while it works on this one, every line the shape reads.
  constexpr size_t kAhead = 12;
  for (size_t k = 0; k < n; ++k) {
    if (k + kAhead < n) {
      const LiveEntry& ahead = live_[k + kAhead];
      const char* collider = reinterpret_cast<const char*>(ahead.collider);
      const char* transform = reinterpret_cast<const char*>(ahead.transform);
      __builtin_prefetch(collider);
      __builtin_prefetch(collider + 48);
      __builtin_prefetch(collider + 96);
      __builtin_prefetch(transform + 24);
      __builtin_prefetch(transform + 72);
      __builtin_prefetch(transform + 120);
      __builtin_prefetch(transform + 164);
    }
    const LiveEntry& e = live_[k];
    const Shape2D shape = e.collider->WorldShape(*e.transform);
    shapes_[k] = shape;
    bounds_[k] = shape.bounds;
    cores_[k] = {shape.center, shape.radius, shape.kind, shape.axisAligned};
    owners_[k] = e.owner;
  }
}

bool PhysicsWorld::Overlaps(uint32_t i, uint32_t j) const {
  // Overlap's tests, on the packed records; the whole shapes only for a turned box.
  using Kind = Shape2D::Kind;
  if (!bounds_[i].Overlaps(bounds_[j])) return false;
  const ShapeCore& a = cores_[i];
  const ShapeCore& b = cores_[j];
  if (a.kind == Kind::Circle && b.kind == Kind::Circle) {
    const float r = a.radius + b.radius;
    return (a.center - b.center).LengthSquared() <= r * r;
  }
  if (a.axisAligned && b.axisAligned) return true;
  if (a.kind == Kind::Circle && b.axisAligned) return CircleMeetsBox(a.center, a.radius, bounds_[j]);
  if (b.kind == Kind::Circle && a.axisAligned) return CircleMeetsBox(b.center, b.radius, bounds_[i]);
  return OverlapWithPolygon(shapes_[i], shapes_[j]);
}

void PhysicsWorld::FindOverlaps() {
  CompactLive();
  ComputeShapes();
  const size_t n = live_.size();
  grid_.FindPairs(bounds_, candidates_);
  SortCandidates();
  // Rows come in uid order and partners ascend within a row: found_ is sorted by key.
  found_.clear();
  for (uint32_t i = 0; i < n; ++i) {
    const LiveEntry& first = live_[i];
    const GameObject* owner = owners_[i];
    for (uint32_t k = rowStart_[i]; k < rowStart_[i + 1]; ++k) {
      uint32_t j = sortedPartners_[k];
      if (owners_[j] == owner) continue;  // an object never touches itself
      if (!Overlaps(i, j)) continue;
      const LiveEntry& second = live_[j];
      found_.push_back({uint64_t(first.uid) << 32 | second.uid, first.slot, second.slot});
    }
  }
}

void PhysicsWorld::SortCandidates() {
  // Two stable counting sorts, by the second index and then by the first:
  // linear in volumes plus pairs, where a comparison sort of thousands of
  // pairs would dominate the step, and sorting each row would cost the square
  // of a crowd's size.
  const size_t n = live_.size();
  rowStart_.assign(n + 1, 0);
  partnerStart_.assign(n + 1, 0);
  for (auto [i, j] : candidates_) {
    ++rowStart_[i + 1];
    ++partnerStart_[j + 1];
  }
  for (size_t i = 0; i < n; ++i) {
    rowStart_[i + 1] += rowStart_[i];
    partnerStart_[i + 1] += partnerStart_[i];
  }
  byPartner_.resize(candidates_.size());
  rowFill_.assign(partnerStart_.begin(), partnerStart_.end() - 1);
  for (auto [i, j] : candidates_) byPartner_[rowFill_[j]++] = i;
  rowFill_.assign(rowStart_.begin(), rowStart_.end() - 1);
  sortedPartners_.resize(candidates_.size());
  for (uint32_t j = 0; j < n; ++j)
    for (uint32_t k = partnerStart_[j]; k < partnerStart_[j + 1]; ++k)
      sortedPartners_[rowFill_[byPartner_[k]]++] = j;
}

void PhysicsWorld::DiffAndDeliver() {
  // The last step's pairs and this one's, merged by key: exits, enters and
  // stays in one stable order, delivered as they are met. Both lists stay as
  // they are meanwhile, whatever the handlers do (pairs_ is this step's from
  // here on, as PairCount tells them).
  pairs_.swap(found_);
  const std::vector<Pair>& before = found_;
  const std::vector<Pair>& now = pairs_;
  size_t i = 0, j = 0;
  while (i < before.size() || j < now.size()) {
    if (j == now.size() || (i < before.size() && before[i].key < now[j].key)) {
      // A pair whose volume left is dropped without an exit (Deliver checks).
      Deliver(Event::Exit, before[i++]);
    } else if (i == before.size() || now[j].key < before[i].key) {
      Deliver(Event::Enter, now[j++]);
    } else {
      Deliver(Event::Stay, now[j++]);
      ++i;
    }
  }
}

bool PhysicsWorld::IsCurrent(uint32_t slot, uint32_t uid) const {
  return slot < slotUids_.size() && slotUids_[slot] == uid;
}

void PhysicsWorld::Deliver(Event event, const Pair& pair) {
  static constexpr uint8_t kHookOf[] = {TypeInfo::kTriggerEnter, TypeInfo::kTriggerStay,
                                        TypeInfo::kTriggerExit};
  const uint8_t hook = kHookOf[static_cast<int>(event)];
  const uint32_t firstUid = uint32_t(pair.key >> 32), secondUid = uint32_t(pair.key);
  if (!IsCurrent(pair.first, firstUid) || !IsCurrent(pair.second, secondUid)) return;
  if (Hears(pair.first, hook)) Deliver(event, pair.first, *slotColliders_[pair.second]);
  // The first side's handlers may have made either volume leave.
  if (!IsCurrent(pair.first, firstUid) || !IsCurrent(pair.second, secondUid)) return;
  if (Hears(pair.second, hook)) Deliver(event, pair.second, *slotColliders_[pair.first]);
}

void PhysicsWorld::Call(Event event, Behaviour& receiver, Collider& other) {
  switch (event) {
    case Event::Enter:
      receiver.OnTriggerEnter(other);
      break;
    case Event::Stay:
      receiver.OnTriggerStay(other);
      break;
    case Event::Exit:
      receiver.OnTriggerExit(other);
      break;
  }
}

void PhysicsWorld::CacheReceivers(uint32_t slot) {
  Proxy& proxy = proxies_[slot];
  const auto& components = proxy.owner->components();
  proxy.receiverCount = 0;
  uint8_t heard = 0;
  for (const auto& c : components) {
    Behaviour* b = c->AsBehaviour();
    if (!b || dynamic_cast<Collider*>(b)) continue;  // volumes have no contact handlers
    // Handlers a class leaves as Behaviour's are empty: most receivers hear only
    // some events, and many none (a sprite, a mover).
    const TypeInfo* info = TypeRegistry::Of(*b);
    const uint8_t hooks = info ? info->triggerHooks : uint8_t{TypeInfo::kAllTriggerHooks};
    if (!hooks) continue;
    if (proxy.receiverCount == kCachedReceivers) {
      proxy.receiverCount = kTooManyReceivers;
      slotHooks_[slot] = TypeInfo::kAllTriggerHooks;
      return;
    }
    proxy.receiverHooks[proxy.receiverCount] = hooks;
    proxy.receivers[proxy.receiverCount++] = b;
    heard |= hooks;
  }
  slotHooks_[slot] = heard;
}

void PhysicsWorld::Deliver(Event event, uint32_t slot, Collider& other) {
  if (slotHooks_[slot] & kHooksUnknown) CacheReceivers(slot);
  Proxy& proxy = proxies_[slot];
  GameObject& go = *proxy.owner;
  if (proxy.receiverCount == kTooManyReceivers) {
    // By index: a handler may add components to its own object.
    for (size_t i = 0; i < go.components().size(); ++i) {
      Behaviour* b = go.components()[i]->AsBehaviour();
      if (b && b->enabled() && go.activeInHierarchy()) Call(event, *b, other);
    }
    return;
  }
  // A copy: handlers may add volumes (moving the proxies) or free this slot.
  static constexpr uint8_t kHookOf[] = {TypeInfo::kTriggerEnter, TypeInfo::kTriggerStay,
                                        TypeInfo::kTriggerExit};
  const uint8_t hook = kHookOf[static_cast<int>(event)];
  Behaviour* receivers[kCachedReceivers];
  int count = 0;
  for (int i = 0; i < proxy.receiverCount; ++i)
    if (proxy.receiverHooks[i] & hook) receivers[count++] = proxy.receivers[i];
  for (int i = 0; i < count; ++i)
    if (receivers[i]->enabled() && go.activeInHierarchy()) Call(event, *receivers[i], other);
}

void PhysicsWorld::OnComponentAdded(Behaviour& behaviour) { ForgetHooks(behaviour.gameObject()); }

void PhysicsWorld::OnComponentDestroyed(Component& component) {
  if (component.AsBehaviour()) ForgetHooks(component.gameObject());
}

void PhysicsWorld::ForgetHooks(const GameObject& object) {
  // Only an active object has volumes taking part.
  if (!object.activeInHierarchy()) return;
  object.ForEachComponent<Collider>([this](Collider& c) {
    if (c.proxy_ >= 0) slotHooks_[size_t(c.proxy_)] = kHooksUnknown;
  });
}

void PhysicsWorld::AddCollider(Collider& collider) {
  if (collider.proxy_ >= 0) return;
  uint32_t slot;
  if (!freeProxies_.empty()) {
    slot = freeProxies_.back();
    freeProxies_.pop_back();
  } else {
    slot = uint32_t(proxies_.size());
    proxies_.emplace_back();
    slotColliders_.push_back(nullptr);
    slotUids_.push_back(0);
    slotHooks_.push_back(kHooksUnknown);
  }
  proxies_[slot] = Proxy{};
  proxies_[slot].owner = &collider.gameObject();
  slotColliders_[slot] = &collider;
  slotUids_[slot] = nextUid_++;
  slotHooks_[slot] = kHooksUnknown;
  live_.push_back({slot, slotUids_[slot], &collider, &collider.transform(), &collider.gameObject()});
  collider.proxy_ = int32_t(slot);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  if (collider.proxy_ < 0) return;
  uint32_t slot = uint32_t(collider.proxy_);
  ++leftSinceCompaction_;
  proxies_[slot] = Proxy{};
  slotColliders_[slot] = nullptr;
  slotUids_[slot] = 0;
  freeProxies_.push_back(slot);
  collider.proxy_ = -1;
}

void PhysicsWorld::AddBody(Rigidbody& body) {
  if (body.slot_ >= 0) return;
  uint32_t slot;
  if (!freeBodies_.empty()) {
    slot = freeBodies_.back();
    freeBodies_.pop_back();
    bodies_[slot] = &body;
  } else {
    slot = uint32_t(bodies_.size());
    bodies_.push_back(&body);
  }
  body.slot_ = int32_t(slot);
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
  if (body.slot_ < 0) return;
  bodies_[size_t(body.slot_)] = nullptr;
  freeBodies_.push_back(uint32_t(body.slot_));
  body.slot_ = -1;
}

RaycastHit2D PhysicsWorld::Raycast2D(Vec2 origin, Vec2 direction, float maxDistance,
                                     const std::function<bool(const Collider&)>& accept) {
  RaycastHit2D best;
  Vec2 dir = direction.Normalized();
  if (dir.LengthSquared() == 0 || !(maxDistance >= 0)) return best;
  uint32_t bestUid = 0;
  // By index and by value: the filter is game code and may add volumes.
  for (size_t k = 0; k < live_.size(); ++k) {
    const LiveEntry e = live_[k];
    if (!IsCurrent(e.slot, e.uid)) continue;
    if (accept && !accept(*slotColliders_[e.slot])) continue;
    if (!IsCurrent(e.slot, e.uid)) continue;
    Collider* collider = slotColliders_[e.slot];
    Shape2D shape = collider->WorldShape();
    if (shape.Contains(origin)) continue;
    float distance;
    Vec2 normal;
    if (!shape.RayCast(origin, dir, maxDistance, distance, normal)) continue;
    bool closer = !best || distance < best.distance || (distance == best.distance && e.uid < bestUid);
    if (!closer) continue;
    best = {collider, origin + dir * distance, normal, distance};
    bestUid = e.uid;
  }
  return best;
}

void PhysicsWorld::OverlapPointAll(Vec2 point, std::vector<Collider*>& out) {
  out.clear();
  for (const LiveEntry& e : live_) {
    if (!IsCurrent(e.slot, e.uid)) continue;
    Collider* c = slotColliders_[e.slot];
    if (c->WorldShape().Contains(point)) out.push_back(c);
  }
  std::sort(out.begin(), out.end(), [](Collider* a, Collider* b) {
    float za = a->transform().position().z, zb = b->transform().position().z;
    if (za != zb) return za < zb;
    return a->gameObject().CreationIndex() > b->gameObject().CreationIndex();
  });
}

Collider* PhysicsWorld::OverlapPoint(Vec2 point) {
  std::vector<Collider*> hits;
  OverlapPointAll(point, hits);
  return hits.empty() ? nullptr : hits.front();
}

}  // namespace rt
