#pragma once
// Component classes by name, for scene data and the driver. Registration is code,
// not state: it happens once per process (RegisterEngineTypes, the game's own
// RegisterGameTypes) and survives Apps; statics are reset per App.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassLookup.h"
#include "engine/core/Component.h"
#include "engine/core/Statics.h"
#include "engine/core/World.h"

namespace rt {

class Fields;

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  size_t size = 0;                             // sizeof the class: where its fields may lie
  uint8_t frameHooks = World::kAllFrameHooks;  // the per-frame hooks the class overrides
  // The contact handlers the class overrides, for the physics world's receivers.
  enum TriggerHook : uint8_t { kTriggerEnter = 1, kTriggerStay = 2, kTriggerExit = 4, kAllTriggerHooks = 7 };
  uint8_t triggerHooks = kAllTriggerHooks;
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract classes
  std::function<bool(const Component&)> isInstance;
  std::function<void(Fields&)> reflectStatics;  // class-level fields, for `get Class.field`
};

class TypeRegistry {
 public:
  // T may define `static void ResetStatics()` (registered with rt::Statics) and
  // `static void ReflectStatics(rt::Fields&)` (class-level fields for the driver).
  template <class T>
  static void Register(const std::string& name) {
    TypeInfo info;
    info.name = name;
    info.type = typeid(T);
    info.size = sizeof(T);
    if constexpr (std::is_base_of_v<Behaviour, T>) {
      info.frameHooks = FrameHooks<T>();
      info.triggerHooks = TriggerHooks<T>();
    }
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
      info.create = [] { return std::unique_ptr<Component>(new T()); };
    info.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    if constexpr (requires(Fields & f) { T::ReflectStatics(f); })
      info.reflectStatics = [](Fields& f) { T::ReflectStatics(f); };
    if constexpr (requires { T::ResetStatics(); }) Statics::Register(name, [] { T::ResetStatics(); });
    Add(std::move(info));
  }
  static const TypeInfo* Find(std::string_view name);
  // A class that names no Update of its own (lookup finds Behaviour's) has none
  // to call; one whose hook cannot be named from here counts as overriding it.
  template <class T>
  static constexpr uint8_t FrameHooks() {
    uint8_t hooks = 0;
    if constexpr (requires { &T::Update; }) {
      if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) hooks |= World::kUpdateHook;
    } else {
      hooks |= World::kUpdateHook;
    }
    if constexpr (requires { &T::LateUpdate; }) {
      if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>)
        hooks |= World::kLateUpdateHook;
    } else {
      hooks |= World::kLateUpdateHook;
    }
    return hooks;
  }
  // The same for OnTriggerEnter, OnTriggerStay and OnTriggerExit.
  template <class T>
  static constexpr uint8_t TriggerHooks() {
    using Handler = void (Behaviour::*)(Collider&);
    uint8_t hooks = 0;
    if constexpr (requires { &T::OnTriggerEnter; }) {
      if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), Handler>) hooks |= TypeInfo::kTriggerEnter;
    } else {
      hooks |= TypeInfo::kTriggerEnter;
    }
    if constexpr (requires { &T::OnTriggerStay; }) {
      if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), Handler>) hooks |= TypeInfo::kTriggerStay;
    } else {
      hooks |= TypeInfo::kTriggerStay;
    }
    if constexpr (requires { &T::OnTriggerExit; }) {
      if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit), Handler>) hooks |= TypeInfo::kTriggerExit;
    } else {
      hooks |= TypeInfo::kTriggerExit;
    }
    return hooks;
  }
  static const TypeInfo* Of(const Component& component);  // exact dynamic type
  static const std::vector<TypeInfo>& All();
  // The registry as core's ClassLookup; the App installs it.
  static const ClassLookup& Lookup();

 private:
  static void Add(TypeInfo info);
};

}  // namespace rt
