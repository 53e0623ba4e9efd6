#pragma once
// World: owns every GameObject of the running app and drives their lifecycle.
//
// Lifecycle contract
// - An object created active gets Awake then OnEnable for each component at once,
//   parents before children, in component order. An inactive one gets them when it
//   first becomes active in the hierarchy (Awake only the first time).
// - Start runs once, before the first Update, at the start of the next frame's
//   update phase, in creation order.
// - SetActive(false) runs OnDisable down the tree and stops those routines; timed
//   calls keep going.
// - Destroy is deferred to the end of the frame: then OnDisable (if enabled),
//   OnDestroy, children first; routines and timed calls go and Refs read empty.
//   The tree is taken as it is then: a child moved out before survives, one
//   created or moved under it goes too.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Routines.h"
#include "engine/core/TextMap.h"
#include "engine/core/TimedCalls.h"

namespace rt {

class World {
 public:
  World();
  ~World();
  static World& Current() { return *current_; }
  static World* CurrentOrNull() { return current_; }
  // The App re-installs its world when another App built meanwhile goes away.
  void MakeCurrent() { current_ = this; }

  // Creates an object; `constructing` defers every hook until FinishConstruction,
  // so a loader can fill fields first.
  GameObject* CreateObject(std::string name, Transform* parent = nullptr, bool constructing = false);
  // Runs the hooks of a tree built with constructing = true.
  void FinishConstruction(GameObject& root);
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  void DontDestroyOnLoad(GameObject& object);

  GameObject* Find(std::string_view nameOrPath) const;  // active objects only
  GameObject* FindWithTag(std::string_view tag) const;  // active objects only
  void FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
  // Includes inactive objects; for the driver and tools.
  GameObject* FindAny(std::string_view nameOrPath) const;
  int CountByName(std::string_view name) const;                       // active objects
  int CountByTag(std::string_view tag) const;                         // active objects
  const std::vector<GameObject*>& Objects() const { return order_; }  // creation order, may hold nullptr
  template <class T>
  T* FindObjectOfType() const {
    for (GameObject* go : order_)
      if (go && go->activeInHierarchy())
        if (T* t = go->GetComponent<T>()) return t;
    return nullptr;
  }

  // Frame phases, called by the App in this order.
  void RunPendingStarts();
  void RunUpdates();
  void RunTimedCalls();
  void RunRoutines();
  void RunLateUpdates();
  void RunDeferredDestruction();
  // Destroys every object not marked persistent, at once (scene switch).
  void DestroySceneObjects();
  void DestroyAll();

  // Used by Behaviour.
  uint32_t ScheduleCall(Behaviour& owner, const Operation* op, float delay, float interval, bool repeating);
  RoutineHandle StartRoutine(Behaviour& owner, Routine routine);
  void StopRoutine(Behaviour& owner, RoutineHandle handle);
  void StopRoutines(Behaviour& owner);
  // Called by GameObject when hierarchy activity changes.
  void PropagateActive(GameObject& object);
  // Called by Transform after a reparent: the object now shares its new tree's
  // fate (destruction this frame, surviving scene loads) and activity.
  void OnParentChanged(GameObject& object, bool wasInPersistentTree);
  void OnComponentAdded(GameObject& object, Component& component);
  void Rename(GameObject& object, std::string newName);
  void Retag(GameObject& object, std::string newTag);

  size_t LiveObjectCount() const { return objectCount_; }
  // Which per-frame hooks a behaviour's class overrides (FrameHook bits), as the
  // installed ClassLookup tells. Update and LateUpdate are called only where
  // overridden: most behaviours have neither.
  enum FrameHook : uint8_t { kUpdateHook = 1, kLateUpdateHook = 2, kAllFrameHooks = 3 };
  size_t BehaviourCount() const { return behaviours_.size() - behaviourHoles_; }

  // Subsystems (physics, renderer, ...) may listen for components appearing,
  // becoming enabled or disabled, and going away.
  struct Listener {
    virtual ~Listener() = default;
    // A behaviour joined an object, before its Awake.
    virtual void OnComponentAdded(Behaviour&) {}
    virtual void OnComponentEnabled(Behaviour&) {}
    virtual void OnComponentDisabled(Behaviour&) {}
    virtual void OnComponentDestroyed(Component&) {}
  };
  void AddListener(Listener* listener) { listeners_.push_back(listener); }
  void RemoveListener(Listener* listener);

 private:
  void Activate(GameObject& object);
  void Deactivate(GameObject& object);
  void EnableBehaviour(Behaviour& b);
  void DisableBehaviour(Behaviour& b);
  void DestroyNow(GameObject& object);
  void DestroyRoots(bool keepPersistent);
  void DestroyComponentNow(Component& component);
  void TearDown(Behaviour& behaviour);
  void MarkDestroying(GameObject& object, bool ancestorDestroying);
  void Unindex(GameObject& object);
  void CompactLists();
  void ListFrameHooks(uint32_t slot);
  void RefreshComponents(GameObject& object);
  // Objects sharing a name (or tag), linked in creation order through the
  // objects themselves: Find walks from the oldest, create/destroy are O(1).
  struct IndexList {
    GameObject* head = nullptr;
    GameObject* tail = nullptr;
    int size = 0;
  };
  using Index = TextMap<IndexList>;
  using IndexLink = GameObject::IndexLink;
  static void IndexInsert(IndexList& list, GameObject* go, IndexLink GameObject::*link);
  static void IndexErase(IndexList& list, GameObject* go, IndexLink GameObject::*link);
  static const IndexList* IndexFind(const Index& index, std::string_view key);
  bool MatchesPath(const GameObject& go, std::string_view path) const;
  GameObject* FindImpl(std::string_view nameOrPath, bool activeOnly) const;

  std::vector<std::unique_ptr<GameObject>> owned_;  // parallel to order_
  std::vector<GameObject*> order_;
  Index byName_;
  Index byTag_;
  std::vector<Behaviour*> behaviours_;  // creation order; nullptr once destroyed
  std::vector<uint8_t> frameHooks_;     // parallel to behaviours_; 0 once destroyed
  // The slots, ascending, of the behaviours that override Update and LateUpdate:
  // most behaviours (renderers, volumes, pooled shots' parts) override neither,
  // and the frame loops need not walk past them. Stale slots are skipped until
  // the lists are rebuilt with behaviours_.
  std::vector<uint32_t> updaters_;
  std::vector<uint32_t> lateUpdaters_;
  std::vector<Handle> pendingStarts_;
  std::vector<std::pair<size_t, Handle>> startsScratch_;  // RunPendingStarts' list, kept for its capacity
  std::vector<Handle> destroyQueue_;
  std::vector<Handle> destroyBatch_;  // the round being destroyed; see RunDeferredDestruction
  TimedCalls calls_;
  Routines routines_;
  std::vector<Listener*> listeners_;
  uint64_t nextCreation_ = 1;
  size_t objectCount_ = 0;
  size_t behaviourHoles_ = 0;  // nullptr entries in behaviours_
  static inline World* current_ = nullptr;
};

// Shorthands on the current world.
inline GameObject* Find(std::string_view nameOrPath) { return World::Current().Find(nameOrPath); }
inline GameObject* FindWithTag(std::string_view tag) { return World::Current().FindWithTag(tag); }
inline void Destroy(GameObject& o) { World::Current().Destroy(o); }
inline void Destroy(Component& c) { World::Current().Destroy(c); }
inline void Destroy(GameObject* o) {
  if (o) World::Current().Destroy(*o);
}
inline void DontDestroyOnLoad(GameObject& o) { World::Current().DontDestroyOnLoad(o); }
inline GameObject* CreateObject(std::string name, Transform* parent = nullptr) {
  return World::Current().CreateObject(std::move(name), parent);
}

}  // namespace rt
