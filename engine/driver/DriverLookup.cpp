/*
 * Resolves the names a script writes against the current World. Nothing is cached: a lookup
 * searches the world afresh, and a miss, including having no world at all, comes back as nullptr
 * or nullopt for the caller to report.
 */
#include "engine/driver/DriverLookup.h"

#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

namespace rt {

std::optional<MemberName> DriverLookup::SplitMember(std::string_view text) {
  size_t dot = text.find('.');
  // Both halves must be non-empty, so "Ship", ".hp" and "Ship." are refused; the next check also
  // refuses a second dot, as in "A.b.c".
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == text.size()) return std::nullopt;
  if (text.find('.', dot + 1) != std::string_view::npos) return std::nullopt;
  return MemberName{std::string(text.substr(0, dot)), std::string(text.substr(dot + 1))};
}

GameObject* DriverLookup::Object(std::string_view nameOrPath) {
  World* world = World::CurrentOrNull();
  if (!world || nameOrPath.empty()) return nullptr;
  if (GameObject* active = world->Find(nameOrPath)) return active;
  return world->FindAny(nameOrPath);
}

Component* DriverLookup::ComponentOf(const GameObject& object, const TypeInfo& type) {
  for (const auto& component : object.components())
    if (component && type.isInstance(*component)) return component.get();
  return nullptr;
}

Component* DriverLookup::FirstActiveComponent(const TypeInfo& type) {
  World* world = World::CurrentOrNull();
  if (!world) return nullptr;
  for (GameObject* object : world->Objects()) {
    if (!object || !object->activeInHierarchy() || object->IsDestroying()) continue;
    for (const auto& component : object->components()) {
      if (!component || !type.isInstance(*component)) continue;
      auto* behaviour = dynamic_cast<Behaviour*>(component.get());
      // Only a Behaviour can be disabled; a component of another kind counts as soon as its object
      // is active.
      if (!behaviour || behaviour->enabled()) return component.get();
    }
  }
  return nullptr;
}

}  // namespace rt
