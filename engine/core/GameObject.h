#pragma once
// GameObject: a named, tagged node of the scene with an active flag, a Transform
// and components. Created and destroyed through World; never delete one yourself.
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace rt {

class Behaviour;

class GameObject : public Object {
 public:
  ~GameObject() override;
  GameObject* AsGameObject() override { return this; }

  const std::string& name() const { return name_; }
  const std::string& tag() const { return tag_; }
  void SetName(std::string name);
  void SetTag(std::string tag);
  bool CompareTag(std::string_view t) const { return tag_ == t; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Runs OnEnable/OnDisable down the tree as active-in-hierarchy changes;
  // deactivation stops the routines of everything that goes inactive.
  void SetActive(bool active);

  Transform& transform() const { return *transform_; }

  // Adds a component; on an active object its Awake and OnEnable run at once.
  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  Component* AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

  template <class T>
  T* GetComponent() const {
    if constexpr (std::is_base_of_v<Component, T>) {
      if (const uint64_t* mask = KindMask(KindKey<T>(), &IsKind<T>))
        return *mask ? static_cast<T*>(components_[std::countr_zero(*mask)].get()) : nullptr;
    }
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    ForEachComponent<T>([&](T& t) { out.push_back(&t); });
  }
  // Calls `visit(T&)` for each component that is a T, in component order. The
  // visitor must not add or remove components.
  template <class T, class Visit>
  void ForEachComponent(Visit&& visit) const {
    if constexpr (std::is_base_of_v<Component, T>) {
      if (const uint64_t* found = KindMask(KindKey<T>(), &IsKind<T>)) {
        for (uint64_t mask = *found; mask; mask &= mask - 1)
          visit(*static_cast<T*>(components_[std::countr_zero(mask)].get()));
        return;
      }
    }
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) visit(*t);
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  using ComponentList = std::vector<std::unique_ptr<Component>, BlockAllocator<std::unique_ptr<Component>>>;
  const ComponentList& components() const { return components_; }
  // Changes whenever a component is added or removed: lets a cache of this
  // object's components (the physics world's contact receivers) know it is stale.
  uint32_t ComponentsVersion() const { return componentsVersion_; }

  // Survives scene loads (applies to the root of this object's tree).
  bool IsPersistent() const { return persistent_; }
  // Scheduled for destruction at the end of this frame.
  bool IsDestroying() const { return destroying_; }
  // Scene-order key: creation sequence of the object.
  uint64_t CreationIndex() const { return creationIndex_; }

 private:
  friend class World;
  GameObject(std::string name, uint64_t creationIndex);
  Component* Attach(std::unique_ptr<Component> component);

  // Which components are of a kind, remembered per object: the game and the
  // runtime ask the same objects for the same kinds every frame, and a failed
  // dynamic_cast walks the whole class chain. Bit i stands for components_[i];
  // the answers go when the component list changes.
  using KindTest = bool (*)(const Component&);
  template <class T>
  static const void* KindKey() {
    static const char key = 0;
    return &key;
  }
  template <class T>
  static bool IsKind(const Component& c) {
    return dynamic_cast<const T*>(&c) != nullptr;
  }
  // The mask of `key`'s kind, or nullptr when the list is too long for one.
  const uint64_t* KindMask(const void* key, KindTest test) const {
    if (kindsVersion_ == componentsVersion_)
      for (const KindEntry& e : kinds_)
        if (e.key == key) return &e.mask;
    return LearnKind(key, test);
  }
  const uint64_t* LearnKind(const void* key, KindTest test) const;
  void ComponentsChanged() { ++componentsVersion_; }

  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool constructing_ = false;  // loader fills fields before any hook runs
  bool persistent_ = false;
  bool destroying_ = false;        // requested here or on an ancestor
  bool destroyRequested_ = false;  // Destroy was called on this object itself
  uint64_t creationIndex_ = 0;
  size_t slot_ = 0;  // index in World's object list
  // Neighbours in World's per-name and per-tag lists (creation order), so that
  // creating and destroying objects that share a name costs O(1).
  struct IndexLink {
    GameObject* prev = nullptr;
    GameObject* next = nullptr;
  };
  IndexLink nameLink_;
  IndexLink tagLink_;
  Transform* transform_ = nullptr;
  ComponentList components_;  // [0] is the Transform
  uint32_t componentsVersion_ = 0;
  struct KindEntry {
    const void* key = nullptr;
    uint64_t mask = 0;
  };
  // A UI object is asked for five kinds each layout (its rect, canvas, focus
  // group, image and graphics): fewer places would cycle them out one by one.
  static constexpr int kKinds = 8;
  mutable KindEntry kinds_[kKinds];
  mutable uint32_t kindsVersion_ = 0;
  mutable uint8_t nextKind_ = 0;  // the entry a new kind replaces, round robin
};

// Shows or hides the object a Ref names; an empty or destroyed Ref is left alone,
// so a scene without the optional object still runs.
inline void SetActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* go = object.Get()) go->SetActive(active);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_->children())
    if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  GetComponents<T>(out);
  for (Transform* child : transform_->children())
    child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (Transform* t = transform_; t; t = t->parent())
    if (T* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool inc) const {
  return owner_->GetComponentInChildren<T>(inc);
}
template <class T>
T* Component::GetComponentInParent() const {
  return owner_->GetComponentInParent<T>();
}
inline Transform& Component::transform() const { return owner_->transform(); }
inline const std::string& Component::name() const { return owner_->name(); }
inline bool Component::CompareTag(std::string_view t) const { return owner_->CompareTag(t); }

}  // namespace rt
