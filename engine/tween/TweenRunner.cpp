/*
 * Holds all tweens in a pool of reusable slots and steps them once per animate phase, followed by
 * the enabled paths. A Tween is only a slot and a generation, and Find turns it into an entry or
 * null, so stale handles are harmless. Create fills a slot and appends the handle to order_; Step
 * advances it, Apply writes the value, and Finish frees the slot. Dead handles stay in order_, and
 * null pointers in paths_, until the end of Advance, because callbacks may change both lists
 * during the pass.
 */
#include "engine/tween/TweenRunner.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/tween/TweenPath.h"

namespace rt {

// The newest runner becomes the one that the static Tween functions use.
TweenRunner::TweenRunner() { current_ = this; }

TweenRunner::~TweenRunner() {
  // Paths can outlive the runner; without this their OnDisable would call into a destroyed object.
  for (TweenPath* p : paths_)
    if (p) p->runner_ = nullptr;
  // A newer runner may already have taken over and must stay current.
  if (current_ == this) current_ = nullptr;
}

void TweenRunner::Run(Phase phase) {
  if (phase == Phase::Animate) Advance(Time::deltaTime);
}

void TweenRunner::Advance(float dt) {
  // Tweens made by completions during this pass wait for the next frame.
  const size_t count = order_.size();
  // An earlier completion may have killed a later tween, so each handle is looked up again just
  // before its step. Indexing also survives order_ growing in a callback, which iterators would
  // not.
  for (size_t i = 0; i < count; ++i)
    if (Find(order_[i])) Step(order_[i].slot_, dt);
  const size_t pathCount = paths_.size();
  for (size_t i = 0; i < pathCount; ++i)
    if (paths_[i]) paths_[i]->Advance(dt);
  // Compacting waits until here so that indices hold during both loops; the creation order is
  // kept.
  std::erase_if(order_, [this](Tween t) { return !Find(t); });
  std::erase(paths_, nullptr);
}

size_t TweenRunner::ActiveCount() const {
  return size_t(std::count_if(order_.begin(), order_.end(), [this](Tween t) { return Find(t) != nullptr; }));
}

Tween TweenRunner::Create(const Setup& setup) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = uint32_t(entries_.size());
    entries_.emplace_back();
  }
  Entry& e = entries_[slot];
  // The generation outlives the reset. If slot 3 ends at generation 1, its next tween gets
  // generation 2, and an old handle (3, 1) no longer matches.
  uint32_t generation = e.generation;
  e = Entry{};
  e.generation = generation;
  e.setup = setup;
  e.alive = true;
  if (setup.kind == Kind::Move) {
    e.target = setup.target;
    e.from = setup.target ? setup.target->position() : Vec3{};
  } else if (const Entry* driven = Find(setup.driven)) {
    e.fromSpeed = driven->speed;
  }
  Tween handle(slot, generation);
  order_.push_back(handle);
  return handle;
}

// The pointer leads into a vector, so it must not be kept across a Create, which may move the
// entries.
TweenRunner::Entry* TweenRunner::Find(Tween t) {
  if (t.generation_ == 0 || t.slot_ >= entries_.size()) return nullptr;
  Entry& e = entries_[t.slot_];
  return e.alive && e.generation == t.generation_ ? &e : nullptr;
}

const TweenRunner::Entry* TweenRunner::Find(Tween t) const { return const_cast<TweenRunner*>(this)->Find(t); }

bool TweenRunner::TargetGone(const Entry& e) const {
  if (e.linked && !HandleTable::Resolve(e.link)) return true;
  if (e.setup.kind == Kind::Move) return !e.target;
  // A Speed tween has no object of its own and ends with the tween it drives.
  return !Find(e.setup.driven);
}

void TweenRunner::Apply(Entry& e, float progress) {
  float eased = Evaluate(e.setup.ease, progress);
  if (e.setup.kind == Kind::Speed) {
    // The driven tween was created earlier and has already stepped in this pass, so a new speed
    // takes effect in the next frame. The floor of 0 keeps a curve that overshoots from running
    // time backwards.
    if (Entry* driven = Find(e.setup.driven))
      driven->speed = std::max(0.0f, Lerp(e.fromSpeed, e.setup.toSpeed, eased));
    return;
  }
  Transform* t = e.target.Get();
  if (!t) return;
  Vec3 v = Lerp(e.from, e.setup.to, eased);
  // Starts from the present position and replaces only the chosen axes, so an x tween and a y
  // tween can move the same object together.
  Vec3 p = t->position();
  if (e.setup.axes & 1) p.x = v.x;
  if (e.setup.axes & 2) p.y = v.y;
  if (e.setup.axes & 4) p.z = v.z;
  t->SetPosition(p);
}

bool TweenRunner::Step(uint32_t slot, float dt) {
  Entry& e = entries_[slot];
  if (TargetGone(e)) {
    Finish(slot, false);
    return false;
  }
  e.elapsed += dt * e.speed;
  // A duration of 0 or less ends the tween on its first step. Otherwise 0.5 s elapsed of 2 s gives
  // progress 0.25.
  float progress = e.setup.duration > 0 ? e.elapsed / e.setup.duration : 1.0f;
  Apply(e, std::min(progress, 1.0f));
  if (progress < 1) return true;
  Finish(slot, true);
  return false;
}

void TweenRunner::Finish(uint32_t slot, bool runCompletion) {
  Entry& e = entries_[slot];
  // The callback is moved out and the slot released before it is called. Inside the callback the
  // old handle is therefore already inactive, and a new tween may reuse this very slot.
  std::function<void()> callback = std::move(e.onComplete);
  e.onComplete = nullptr;
  e.alive = false;
  ++e.generation;
  e.target.Reset();
  free_.push_back(slot);
  // Last: the callback may create tweens and move entries_.
  if (runCompletion && callback) callback();
}

void TweenRunner::Kill(Tween t, bool complete) {
  Entry* e = Find(t);
  if (!e) return;
  if (complete && !TargetGone(*e)) Apply(*e, 1);
  Finish(t.slot_, complete);
}

// Counts Move tweens only. Speed tweens driving them end at their next step, when TargetGone no
// longer finds the driven tween.
int TweenRunner::KillTweensOf(const Transform& target) {
  int killed = 0;
  for (Tween t : order_) {
    Entry* e = Find(t);
    if (e && e->setup.kind == Kind::Move && e->target.Get() == &target) {
      Finish(t.slot_, false);
      ++killed;
    }
  }
  return killed;
}

void TweenRunner::AddPath(TweenPath& path) {
  // Adding a path twice would advance it twice per frame.
  if (std::find(paths_.begin(), paths_.end(), &path) == paths_.end()) paths_.push_back(&path);
}

void TweenRunner::RemovePath(TweenPath& path) {
  // Leaves a null instead of erasing, since a path may be disabled while Advance is walking the
  // list.
  std::replace(paths_.begin(), paths_.end(), &path, (TweenPath*)nullptr);
}

// ---- Tween ----------------------------------------------------------------------

namespace {
Tween MakeMove(Transform& target, uint8_t axes, Vec3 to, float duration, Ease ease) {
  TweenRunner* r = TweenRunner::Current();
  // The empty handle has generation 0, which Find rejects, so chained calls such as OnComplete
  // simply do nothing.
  if (!r) return {};
  TweenRunner::Setup setup;
  setup.target = &target;
  setup.axes = axes;
  setup.to = to;
  setup.duration = duration;
  setup.ease = ease;
  return r->Create(setup);
}
}  // namespace

Tween Tween::MoveTo(Transform& t, Vec3 p, float d, Ease e) { return MakeMove(t, 0b111, p, d, e); }
Tween Tween::MoveXTo(Transform& t, float x, float d, Ease e) { return MakeMove(t, 0b001, {x, 0, 0}, d, e); }
Tween Tween::MoveYTo(Transform& t, float y, float d, Ease e) { return MakeMove(t, 0b010, {0, y, 0}, d, e); }
Tween Tween::MoveZTo(Transform& t, float z, float d, Ease e) { return MakeMove(t, 0b100, {0, 0, z}, d, e); }

Tween Tween::SpeedTo(Tween tween, float speed, float duration, Ease ease) {
  TweenRunner* r = TweenRunner::Current();
  if (!r || !r->Find(tween)) return {};
  TweenRunner::Setup setup;
  setup.kind = TweenRunner::Kind::Speed;
  setup.driven = tween;
  setup.toSpeed = speed;
  setup.duration = duration;
  setup.ease = ease;
  return r->Create(setup);
}

int Tween::KillTweensOf(const Transform& target) {
  TweenRunner* r = TweenRunner::Current();
  return r ? r->KillTweensOf(target) : 0;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  TweenRunner* r = TweenRunner::Current();
  // Replaces any earlier callback; a tween holds just one.
  if (auto* e = r ? r->Find(*this) : nullptr) e->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::SetLink(const Object& owner) {
  TweenRunner* r = TweenRunner::Current();
  if (auto* e = r ? r->Find(*this) : nullptr) {
    e->link = owner.GetHandle();
    e->linked = true;
  }
  return *this;
}

Tween& Tween::SetSpeed(float speed) {
  TweenRunner* r = TweenRunner::Current();
  // Negative speeds become 0, which holds the tween.
  if (auto* e = r ? r->Find(*this) : nullptr) e->speed = std::max(0.0f, speed);
  return *this;
}

float Tween::Speed() const {
  TweenRunner* r = TweenRunner::Current();
  const auto* e = r ? r->Find(*this) : nullptr;
  // An inactive tween also reads as 0, so use IsActive to tell it from a held one.
  return e ? e->speed : 0.0f;
}

void Tween::Kill(bool complete) {
  if (TweenRunner* r = TweenRunner::Current()) r->Kill(*this, complete);
}

bool Tween::IsActive() const {
  TweenRunner* r = TweenRunner::Current();
  return r && r->Find(*this);
}

float Tween::Elapsed() const {
  TweenRunner* r = TweenRunner::Current();
  const auto* e = r ? r->Find(*this) : nullptr;
  return e ? e->elapsed : 0.0f;
}

float Tween::Duration() const {
  TweenRunner* r = TweenRunner::Current();
  const auto* e = r ? r->Find(*this) : nullptr;
  return e ? e->setup.duration : 0.0f;
}

}  // namespace rt
