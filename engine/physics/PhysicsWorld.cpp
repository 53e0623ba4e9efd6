#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace rt {

PhysicsWorld::PhysicsWorld(PhysicsSettings settings) : gravity(settings.gravity), grid_(settings.cellSize) {
  current_ = this;
}

PhysicsWorld::~PhysicsWorld() {
  // Components that outlive us must not call back into a dead world.
  for (Proxy& p : proxies_)
    if (p.collider) p.collider->proxy_ = -1;
  for (Rigidbody* b : bodies_)
    if (b) b->slot_ = -1;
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
  DiffPairs();
  DeliverContacts();
}

void PhysicsWorld::IntegrateBodies(float dt) {
  for (size_t i = 0; i < bodies_.size(); ++i)
    if (Rigidbody* b = bodies_[i]) b->Integrate(gravity, dt);
}

void PhysicsWorld::FindOverlaps() {
  const size_t n = live_.size();
  shapes_.resize(n);
  bounds_.resize(n);
  for (size_t k = 0; k < n; ++k) {
    shapes_[k] = proxies_[live_[k]].collider->WorldShape();
    bounds_[k] = shapes_[k].bounds;
  }
  grid_.FindPairs(bounds_, candidates_);
  found_.clear();
  for (auto [i, j] : candidates_) {
    const Proxy& a = proxies_[live_[i]];
    const Proxy& b = proxies_[live_[j]];
    if (&a.collider->gameObject() == &b.collider->gameObject()) continue;  // an object never touches itself
    if (!Overlap(shapes_[i], shapes_[j])) continue;
    bool aFirst = a.uid < b.uid;
    uint32_t lo = aFirst ? a.uid : b.uid, hi = aFirst ? b.uid : a.uid;
    found_.push_back({uint64_t(lo) << 32 | hi, aFirst ? live_[i] : live_[j], aFirst ? live_[j] : live_[i]});
  }
  std::sort(found_.begin(), found_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
}

void PhysicsWorld::DiffPairs() {
  contacts_.clear();
  size_t i = 0, j = 0;
  while (i < pairs_.size() || j < found_.size()) {
    if (j == found_.size() || (i < pairs_.size() && pairs_[i].key < found_[j].key)) {
      const Pair& old = pairs_[i++];
      // A pair whose volume left is dropped without an exit.
      if (IsCurrent(old.first, uint32_t(old.key >> 32)) && IsCurrent(old.second, uint32_t(old.key)))
        contacts_.push_back({Event::Exit, old});
    } else if (i == pairs_.size() || found_[j].key < pairs_[i].key) {
      contacts_.push_back({Event::Enter, found_[j++]});
    } else {
      contacts_.push_back({Event::Stay, found_[j++]});
      ++i;
    }
  }
  pairs_.swap(found_);
}

bool PhysicsWorld::IsCurrent(uint32_t slot, uint32_t uid) const {
  return slot < proxies_.size() && proxies_[slot].uid == uid && proxies_[slot].collider;
}

void PhysicsWorld::DeliverContacts() {
  for (size_t k = 0; k < contacts_.size(); ++k) {
    const Contact c = contacts_[k];
    uint32_t firstUid = uint32_t(c.pair.key >> 32), secondUid = uint32_t(c.pair.key);
    if (!IsCurrent(c.pair.first, firstUid) || !IsCurrent(c.pair.second, secondUid)) continue;
    Collider* a = proxies_[c.pair.first].collider;
    Collider* b = proxies_[c.pair.second].collider;
    Deliver(c.event, *a, *b);
    // The first side's handlers may have made either volume leave.
    if (!IsCurrent(c.pair.first, firstUid) || !IsCurrent(c.pair.second, secondUid)) continue;
    Deliver(c.event, *b, *a);
  }
}

void PhysicsWorld::Deliver(Event event, Collider& self, Collider& other) {
  GameObject& go = self.gameObject();
  // By index: a handler may add components to its own object.
  for (size_t i = 0; i < go.components().size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(go.components()[i].get());
    if (!b || !b->enabled() || !go.activeInHierarchy()) continue;
    switch (event) {
      case Event::Enter: b->OnTriggerEnter(other); break;
      case Event::Stay: b->OnTriggerStay(other); break;
      case Event::Exit: b->OnTriggerExit(other); break;
    }
  }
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
  }
  proxies_[slot] = {&collider, nextUid_++, uint32_t(live_.size())};
  live_.push_back(slot);
  collider.proxy_ = int32_t(slot);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  if (collider.proxy_ < 0) return;
  uint32_t slot = uint32_t(collider.proxy_);
  uint32_t pos = proxies_[slot].livePosition;
  live_[pos] = live_.back();
  proxies_[live_[pos]].livePosition = pos;
  live_.pop_back();
  proxies_[slot] = Proxy{};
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

RaycastHit2D PhysicsWorld::Raycast2D(Vec2 origin, Vec2 direction, float maxDistance) {
  RaycastHit2D best;
  Vec2 dir = direction.Normalized();
  if (dir.LengthSquared() == 0 || !(maxDistance >= 0)) return best;
  uint32_t bestUid = 0;
  for (uint32_t slot : live_) {
    const Proxy& p = proxies_[slot];
    Shape2D shape = p.collider->WorldShape();
    if (shape.Contains(origin)) continue;
    float distance;
    Vec2 normal;
    if (!shape.RayCast(origin, dir, maxDistance, distance, normal)) continue;
    bool closer = !best || distance < best.distance || (distance == best.distance && p.uid < bestUid);
    if (!closer) continue;
    best = {p.collider, origin + dir * distance, normal, distance};
    bestUid = p.uid;
  }
  return best;
}

void PhysicsWorld::OverlapPointAll(Vec2 point, std::vector<Collider*>& out) {
  out.clear();
  for (uint32_t slot : live_) {
    Collider* c = proxies_[slot].collider;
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
