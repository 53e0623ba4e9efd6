#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/ClassLookup.h"
#include "engine/core/Log.h"

namespace rt {

namespace {
// A copy of an object's children to walk while hooks may move them around;
// on the stack for the usual few, so activating a tree allocates nothing.
class ChildrenSnapshot {
 public:
  explicit ChildrenSnapshot(const Transform::ChildList& children) : size_(children.size()) {
    if (size_ <= kInline) {
      std::copy(children.begin(), children.end(), inline_);
    } else {
      heap_.assign(children.begin(), children.end());
    }
  }
  Transform* const* begin() const { return size_ <= kInline ? inline_ : heap_.data(); }
  Transform* const* end() const { return begin() + size_; }

 private:
  static constexpr size_t kInline = 16;
  size_t size_;
  Transform* inline_[kInline];
  std::vector<Transform*> heap_;
};
}  // namespace

World::World() { current_ = this; }

World::~World() {
  DestroyAll();
  if (current_ == this) current_ = nullptr;
}

// ---- creation ---------------------------------------------------------------

GameObject* World::CreateObject(std::string name, Transform* parent, bool constructing) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), nextCreation_++));
  GameObject* go = owned.get();
  go->constructing_ = constructing;
  go->slot_ = order_.size();
  owned_.push_back(std::move(owned));
  order_.push_back(go);
  ++objectCount_;
  IndexInsert(byName_[go->name_], go, &GameObject::nameLink_);
  IndexInsert(byTag_[go->tag_], go, &GameObject::tagLink_);
  if (parent) {
    go->transform_->parent_ = parent;
    parent->children_.push_back(go->transform_);
    go->destroying_ = parent->gameObject().destroying_;
  }
  if (!constructing) PropagateActive(*go);
  return go;
}

void World::FinishConstruction(GameObject& root) {
  struct Clear {
    static void Tree(GameObject& go) {
      go.constructing_ = false;
      for (Transform* c : go.transform().children()) Tree(c->gameObject());
    }
  };
  Clear::Tree(root);
  PropagateActive(root);
}

void World::OnComponentAdded(GameObject& go, Component& c) {
  auto* b = c.AsBehaviour();
  if (!b) return;
  for (Listener* l : listeners_) l->OnComponentAdded(*b);
  b->slot_ = behaviours_.size();
  behaviours_.push_back(b);
  const ClassLookup* lookup = ClassLookup::Current();
  frameHooks_.push_back(lookup ? lookup->FrameHooks(*b) : uint8_t{kAllFrameHooks});
  ListFrameHooks(static_cast<uint32_t>(b->slot_));
  if (go.constructing_ || !go.activeInHierarchy_) return;
  b->awoken_ = true;
  b->Awake();
  if (go.activeInHierarchy_ && b->enabled_ && !b->enabledState_) EnableBehaviour(*b);
}

// ---- activity ---------------------------------------------------------------

void World::PropagateActive(GameObject& go) {
  Transform* parent = go.transform_->parent_;
  bool parentActive = !parent || parent->gameObject().activeInHierarchy_;
  bool want = go.activeSelf_ && parentActive && !go.constructing_;
  if (want && !go.activeInHierarchy_)
    Activate(go);
  else if (!want && go.activeInHierarchy_)
    Deactivate(go);
  else if (want)
    RefreshComponents(go);
}

void World::Activate(GameObject& go) {
  go.activeInHierarchy_ = true;
  // Index loop: hooks may add components.
  for (size_t i = 0; i < go.components_.size() && go.activeInHierarchy_; ++i) {
    auto* b = go.components_[i]->AsBehaviour();
    if (!b || b->destroying_) continue;
    if (!b->awoken_) {
      b->awoken_ = true;
      b->Awake();
    }
    if (go.activeInHierarchy_ && b->enabled_ && !b->enabledState_) EnableBehaviour(*b);
  }
  ChildrenSnapshot children(go.transform_->children_);
  for (Transform* c : children)
    if (go.activeInHierarchy_) PropagateActive(c->gameObject());
}

void World::Deactivate(GameObject& go) {
  go.activeInHierarchy_ = false;
  // A hook that turns the object back on ends this pass: the nested Activate has
  // already brought every component up again.
  for (size_t i = 0; i < go.components_.size() && !go.activeInHierarchy_; ++i) {
    auto* b = go.components_[i]->AsBehaviour();
    if (!b) continue;
    if (b->enabledState_) DisableBehaviour(*b);
    StopRoutines(*b);
  }
  // Recomputed per child: a hook may have moved one out from under us.
  ChildrenSnapshot children(go.transform_->children_);
  for (Transform* c : children)
    if (!go.activeInHierarchy_ && c->gameObject().activeInHierarchy_) PropagateActive(c->gameObject());
}

void World::RefreshComponents(GameObject& go) {
  for (size_t i = 0; i < go.components_.size() && go.activeInHierarchy_; ++i) {
    auto* b = go.components_[i]->AsBehaviour();
    if (!b || b->destroying_) continue;
    if (b->enabled_ && !b->enabledState_) {
      if (!b->awoken_) {
        b->awoken_ = true;
        b->Awake();
      }
      if (b->enabled_ && go.activeInHierarchy_ && !b->enabledState_) EnableBehaviour(*b);
    } else if (!b->enabled_ && b->enabledState_) {
      DisableBehaviour(*b);
    }
  }
}

void World::EnableBehaviour(Behaviour& b) {
  b.enabledState_ = true;
  for (Listener* l : listeners_) l->OnComponentEnabled(b);
  b.OnEnable();
  if (!b.started_ && !b.startQueued_) {
    b.startQueued_ = true;
    pendingStarts_.push_back(b.GetHandle());
  }
}

void World::DisableBehaviour(Behaviour& b) {
  b.enabledState_ = false;
  b.OnDisable();
  // Unless OnDisable switched it straight back on (and listeners heard so).
  if (b.enabledState_) return;
  for (Listener* l : listeners_) l->OnComponentDisabled(b);
}

// ---- frame phases -----------------------------------------------------------

void World::RunPendingStarts() {
  // Queued in the order they were enabled; Starts run in creation order (the
  // order of the behaviour list), so an older object activated late goes first.
  // Taken out of the member so its capacity is kept from frame to frame.
  std::vector<std::pair<size_t, Handle>> starts = std::move(startsScratch_);
  starts.clear();
  for (Handle h : pendingStarts_)
    if (auto* b = static_cast<Behaviour*>(HandleTable::Resolve(h))) starts.emplace_back(b->slot_, h);
  pendingStarts_.clear();
  std::sort(starts.begin(), starts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto [slot, h] : starts) {
    auto* b = static_cast<Behaviour*>(HandleTable::Resolve(h));
    if (!b) continue;
    b->startQueued_ = false;
    if (b->started_) continue;
    if (!b->enabledState_) continue;  // queued again when it is next enabled
    b->started_ = true;
    b->Start();
  }
  startsScratch_ = std::move(starts);
}

void World::ListFrameHooks(uint32_t slot) {
  if (frameHooks_[slot] & kUpdateHook) updaters_.push_back(slot);
  if (frameHooks_[slot] & kLateUpdateHook) lateUpdaters_.push_back(slot);
}

// Behaviours created during the loop join it (and wait for their Start).
void World::RunUpdates() {
  for (size_t i = 0; i < updaters_.size(); ++i) {
    Behaviour* b = behaviours_[updaters_[i]];
    if (b && b->started_ && b->enabledState_) b->Update();
  }
}

void World::RunLateUpdates() {
  for (size_t i = 0; i < lateUpdaters_.size(); ++i) {
    Behaviour* b = behaviours_[lateUpdaters_[i]];
    if (b && b->started_ && b->enabledState_) b->LateUpdate();
  }
}

// ---- timed calls and routines (see TimedCalls.h, Routines.h) ----------------

uint32_t World::ScheduleCall(Behaviour& owner, const Operation*, float delay, float interval,
                             bool repeating) {
  return calls_.Schedule(owner, delay, interval, repeating);
}

void World::RunTimedCalls() { calls_.RunDue(); }

RoutineHandle World::StartRoutine(Behaviour& owner, Routine routine) {
  return routines_.Start(owner, std::move(routine));
}

void World::StopRoutine(Behaviour& owner, RoutineHandle handle) { routines_.Stop(owner, handle); }

void World::StopRoutines(Behaviour& owner) { routines_.StopAll(owner); }

void World::RunRoutines() { routines_.StepAll(); }

// ---- destruction ------------------------------------------------------------

void World::MarkDestroying(GameObject& go, bool ancestorDestroying) {
  bool destroying = ancestorDestroying || go.destroyRequested_;
  if (go.destroying_ == destroying) return;  // the subtree already agrees
  go.destroying_ = destroying;
  for (Transform* c : go.transform_->children_) MarkDestroying(c->gameObject(), destroying);
}

void World::Destroy(GameObject& go) {
  if (go.destroyRequested_) return;
  go.destroyRequested_ = true;
  // Queued even when an ancestor is going: it may be moved out of that tree
  // before the frame ends and must still go.
  MarkDestroying(go, true);
  destroyQueue_.push_back(go.GetHandle());
}

void World::OnParentChanged(GameObject& go, bool wasInPersistentTree) {
  Transform* parent = go.transform_->parent_;
  // A root keeps the fate of the tree it left; under a parent the root's flag rules.
  go.persistent_ = !parent && wasInPersistentTree;
  MarkDestroying(go, parent && parent->gameObject().destroying_);
  PropagateActive(go);
}

void World::Destroy(Component& c) {
  if (&c == &c.gameObject().transform()) {
    Error("Destroy: a Transform cannot be destroyed on its own (object '{}')", c.name());
    return;
  }
  if (auto* b = c.AsBehaviour()) {
    if (b->destroying_) return;
    b->destroying_ = true;
  }
  destroyQueue_.push_back(c.GetHandle());
}

void World::RunDeferredDestruction() {
  // The batch and the queue trade places each round, so a steady frame reuses
  // their capacity instead of allocating; the batch is taken out of the member
  // so a destruction started from inside a hook works on a vector of its own.
  std::vector<Handle> batch = std::move(destroyBatch_);
  while (!destroyQueue_.empty()) {
    batch.clear();
    batch.swap(destroyQueue_);
    for (Handle h : batch) {
      Object* o = HandleTable::Resolve(h);
      if (!o) continue;
      if (auto* go = o->AsGameObject())
        DestroyNow(*go);
      else if (auto* c = o->AsComponent())
        DestroyComponentNow(*c);
    }
  }
  destroyBatch_ = std::move(batch);
  CompactLists();
  routines_.Compact();
}

// The last hooks of a behaviour that is going: OnDisable (if enabled), then
// OnDestroy (if it ever woke); its routines and timed calls go with it.
void World::TearDown(Behaviour& b) {
  if (b.enabledState_) DisableBehaviour(b);
  if (b.awoken_) b.OnDestroy();
  StopRoutines(b);
  b.pendingCalls_.clear();
  behaviours_[b.slot_] = nullptr;
  frameHooks_[b.slot_] = 0;
  ++behaviourHoles_;
}

void World::DestroyComponentNow(Component& c) {
  GameObject& go = c.gameObject();
  if (auto* b = c.AsBehaviour()) TearDown(*b);
  for (Listener* l : listeners_) l->OnComponentDestroyed(c);
  auto& comps = go.components_;
  auto it = std::find_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == &c; });
  if (it != comps.end()) {
    // Before and after: the component dies inside the erase, and its destructor may ask.
    go.ComponentsChanged();
    comps.erase(it);
    go.ComponentsChanged();
  }
}

void World::DestroyNow(GameObject& go) {
  go.destroying_ = true;
  // Children first, taken from the live list: their hooks may move siblings
  // around (even under themselves, so that they are already gone).
  while (!go.transform_->children_.empty()) DestroyNow(go.transform_->children_.front()->gameObject());
  for (size_t i = 0; i < go.components_.size(); ++i)
    if (auto* b = go.components_[i]->AsBehaviour()) TearDown(*b);
  for (size_t i = 0; i < go.components_.size(); ++i)
    for (Listener* l : listeners_) l->OnComponentDestroyed(*go.components_[i]);
  // Hooks above may have reparented children onto us; let them go with us.
  while (!go.transform_->children_.empty()) DestroyNow(go.transform_->children_.back()->gameObject());
  go.transform_->DetachFromParent();
  Unindex(go);
  size_t slot = go.slot_;
  order_[slot] = nullptr;
  --objectCount_;
  owned_[slot].reset();  // Refs to it and its components read empty from here on
}

void World::Unindex(GameObject& go) {
  IndexErase(byName_[go.name_], &go, &GameObject::nameLink_);
  IndexErase(byTag_[go.tag_], &go, &GameObject::tagLink_);
}

void World::CompactLists() {
  // The lists are walked every frame with the holes skipped; closing them is
  // O(n), so it waits until they make up a quarter of a list (amortised O(1)
  // per destroyed object instead of O(n) per frame with a destruction).
  auto worthIt = [](size_t holes, size_t size) { return holes > 0 && holes * 4 >= size; };
  if (!worthIt(order_.size() - objectCount_, order_.size()) && !worthIt(behaviourHoles_, behaviours_.size()))
    return;
  size_t w = 0;
  for (size_t r = 0; r < order_.size(); ++r) {
    if (!order_[r]) continue;
    order_[w] = order_[r];
    owned_[w] = std::move(owned_[r]);
    order_[w]->slot_ = w;
    ++w;
  }
  order_.resize(w);
  owned_.resize(w);
  w = 0;
  updaters_.clear();
  lateUpdaters_.clear();
  for (size_t r = 0; r < behaviours_.size(); ++r) {
    if (!behaviours_[r]) continue;
    behaviours_[w] = behaviours_[r];
    frameHooks_[w] = frameHooks_[r];
    behaviours_[w]->slot_ = w;
    ListFrameHooks(static_cast<uint32_t>(w));
    ++w;
  }
  behaviours_.resize(w);
  frameHooks_.resize(w);
  behaviourHoles_ = 0;
}

void World::DestroyRoots(bool keepPersistent) {
  // Teardown hooks may create objects (debris spawned in OnDestroy); they belong
  // to what is being torn down too. Hooks that spawn without end are cut off.
  constexpr int kPasses = 8;
  std::vector<GameObject*> roots;
  for (int pass = 0; pass <= kPasses; ++pass) {
    roots.clear();
    for (GameObject* go : order_)
      if (go && !go->transform_->parent_ && !(keepPersistent && go->persistent_)) roots.push_back(go);
    if (roots.empty()) return;
    if (pass == kPasses) {
      Error("teardown hooks kept creating objects; {} left behind", roots.size());
      return;
    }
    for (GameObject* go : roots) DestroyNow(*go);
  }
}

void World::DestroySceneObjects() {
  DestroyRoots(/*keepPersistent=*/true);
  RunDeferredDestruction();
}

void World::DestroyAll() {
  DestroyRoots(/*keepPersistent=*/false);
  destroyQueue_.clear();
  CompactLists();
  routines_.Clear();
}

void World::DontDestroyOnLoad(GameObject& go) { go.transform().root()->gameObject().persistent_ = true; }

// ---- lookup -----------------------------------------------------------------

void World::IndexInsert(IndexList& list, GameObject* go, IndexLink GameObject::*link) {
  // New objects have the highest creation index and go straight to the tail;
  // only a rename or retag of an older object walks back to its place.
  GameObject* after = list.tail;
  while (after && after->creationIndex_ > go->creationIndex_) after = (after->*link).prev;
  IndexLink& l = go->*link;
  l.prev = after;
  l.next = after ? (after->*link).next : list.head;
  if (l.next)
    (l.next->*link).prev = go;
  else
    list.tail = go;
  if (after)
    (after->*link).next = go;
  else
    list.head = go;
  ++list.size;
}

void World::IndexErase(IndexList& list, GameObject* go, IndexLink GameObject::*link) {
  IndexLink& l = go->*link;
  if (l.prev)
    (l.prev->*link).next = l.next;
  else if (list.head == go)
    list.head = l.next;
  else
    return;  // not in this list
  if (l.next)
    (l.next->*link).prev = l.prev;
  else
    list.tail = l.prev;
  l = {};
  --list.size;
}

const World::IndexList* World::IndexFind(const Index& index, std::string_view key) {
  auto it = index.find(key);
  return it == index.end() ? nullptr : &it->second;
}

void World::Rename(GameObject& go, std::string name) {
  IndexErase(byName_[go.name_], &go, &GameObject::nameLink_);
  go.name_ = std::move(name);
  IndexInsert(byName_[go.name_], &go, &GameObject::nameLink_);
}

void World::Retag(GameObject& go, std::string tag) {
  IndexErase(byTag_[go.tag_], &go, &GameObject::tagLink_);
  go.tag_ = std::move(tag);
  IndexInsert(byTag_[go.tag_], &go, &GameObject::tagLink_);
}

bool World::MatchesPath(const GameObject& go, std::string_view path) const {
  // path is "a/b/c" and go is named "c": its parents must be "b" then "a";
  // a leading '/' also requires "a" to be a root.
  bool rooted = !path.empty() && path.front() == '/';
  if (rooted) path.remove_prefix(1);
  const Transform* t = &go.transform();
  while (true) {
    size_t slash = path.rfind('/');
    std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (!t || t->gameObject().name() != last) return false;
    if (slash == std::string_view::npos) return !rooted || !t->parent();
    path = path.substr(0, slash);
    t = t->parent();
  }
}

GameObject* World::FindImpl(std::string_view path, bool activeOnly) const {
  size_t slash = path.rfind('/');
  std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const IndexList* list = IndexFind(byName_, last);
  if (!list) return nullptr;
  for (GameObject* go = list->head; go; go = go->nameLink_.next) {
    if (activeOnly && !go->activeInHierarchy_) continue;
    if (slash == std::string_view::npos || MatchesPath(*go, path)) return go;
  }
  return nullptr;
}

GameObject* World::Find(std::string_view path) const { return FindImpl(path, true); }
GameObject* World::FindAny(std::string_view path) const { return FindImpl(path, false); }

GameObject* World::FindWithTag(std::string_view tag) const {
  const IndexList* list = IndexFind(byTag_, tag);
  for (GameObject* go = list ? list->head : nullptr; go; go = go->tagLink_.next)
    if (go->activeInHierarchy_) return go;
  return nullptr;
}

void World::FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  const IndexList* list = IndexFind(byTag_, tag);
  for (GameObject* go = list ? list->head : nullptr; go; go = go->tagLink_.next)
    if (go->activeInHierarchy_) out.push_back(go);
}

int World::CountByName(std::string_view name) const {
  const IndexList* list = IndexFind(byName_, name);
  int n = 0;
  for (GameObject* go = list ? list->head : nullptr; go; go = go->nameLink_.next) n += go->activeInHierarchy_;
  return n;
}

int World::CountByTag(std::string_view tag) const {
  const IndexList* list = IndexFind(byTag_, tag);
  int n = 0;
  for (GameObject* go = list ? list->head : nullptr; go; go = go->tagLink_.next) n += go->activeInHierarchy_;
  return n;
}

void World::RemoveListener(Listener* l) { std::erase(listeners_, l); }

}  // namespace rt
