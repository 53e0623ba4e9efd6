#pragma once
// ClassLookup: what core asks about a component's class, answered by the
// reflection above it (engine/data/TypeRegistry). The App installs that answer
// when it is built; until then a class goes by its C++ name, every per-frame
// hook is called, and no operation is found by name.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/MemberKey.h"

namespace rt {

class Behaviour;
class Component;
struct Operation;

class ClassLookup {
 public:
  virtual ~ClassLookup() = default;
  // The registered name of the component's class; empty when unregistered.
  virtual std::string TypeName(const Component& component) const = 0;
  // The World::FrameHook bits of the per-frame hooks the class overrides.
  virtual uint8_t FrameHooks(const Behaviour& behaviour) const = 0;
  // An operation the class lists in Reflect, by name or by method; nullptr when none.
  virtual const Operation* FindOperation(Component& component, std::string_view name) const = 0;
  virtual const Operation* FindOperation(Component& component, const MemberKey& member) const = 0;

  // The lookup in use (nullptr before an App installs one); not owned.
  static const ClassLookup* Current() { return current_; }
  static void Install(const ClassLookup* lookup) { current_ = lookup; }

 private:
  static inline const ClassLookup* current_ = nullptr;
};

}  // namespace rt
