/*
 * Turns names written in driver scripts into objects, components and static fields. Object and
 * component lookups search the current World or a given object and return borrowed pointers,
 * nullptr when nothing matches. The static field calls share one path: VisitStatic runs the type's
 * reflectStatics with a visitor that picks out one field and hands its read and write functions to
 * a callback.
 */
#include "engine/platform/DriverLookup.h"

#include <functional>

#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

namespace rt {

namespace {

// Finds one field among those a ReflectStatics lists and runs `use` on it.
class StaticFieldVisitor final : public FieldVisitor {
 public:
  using Use = std::function<void(const std::function<Json()>&, const std::function<bool(const Json&, BindContext&)>&)>;
  // Keeps only a view of the name, so the text must outlive the visitor; VisitStatic uses it
  // within a single call.
  StaticFieldVisitor(std::string_view name, Use use) : name_(name), use_(std::move(use)) {}
  void VisitField(std::string_view name, const std::function<Json()>& write,
                  const std::function<bool(const Json&, BindContext&)>& read) override {
    // The first field with the name wins, and the callback runs at most once.
    if (found_ || name != name_) return;
    found_ = true;
    use_(write, read);
  }
  bool found() const { return found_; }

 private:
  std::string_view name_;
  Use use_;
  bool found_ = false;
};

// A reference set from a script names the object itself ("#name" or "name").
class ScriptBindContext final : public BindContext {
 public:
  GameObject* ResolveObject(std::string_view id) override { return DriverLookup::Object(id); }
};

// The callback runs while reflectStatics is still listing fields. False means the type lists no
// statics or has none by this name.
bool VisitStatic(const TypeInfo& type, std::string_view field, const StaticFieldVisitor::Use& use) {
  if (!type.reflectStatics) return false;
  StaticFieldVisitor visitor(field, use);
  Fields fields(visitor, nullptr);
  type.reflectStatics(fields);
  return visitor.found();
}

}  // namespace

std::optional<MemberName> DriverLookup::SplitMember(std::string_view text) {
  size_t dot = text.find('.');
  // Exactly one dot with text on both sides is accepted: "Player.score" splits into "Player" and
  // "score", while ".score", "Player." and "a.b.c" give nullopt.
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == text.size()) return std::nullopt;
  if (text.find('.', dot + 1) != std::string_view::npos) return std::nullopt;
  return MemberName{std::string(text.substr(0, dot)), std::string(text.substr(dot + 1))};
}

GameObject* DriverLookup::Object(std::string_view nameOrPath) {
  World* world = World::CurrentOrNull();
  if (!world || nameOrPath.empty()) return nullptr;
  // A match from Find takes precedence; FindAny is asked only when there is none.
  if (GameObject* active = world->Find(nameOrPath)) return active;
  return world->FindAny(nameOrPath);
}

// Returns the first match in the object's component order, passing over empty entries.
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
      // A component that is not a Behaviour has no enabled flag to check, so an active object is
      // enough for it.
      if (!behaviour || behaviour->enabled()) return component.get();
    }
  }
  return nullptr;
}

bool DriverLookup::HasStatic(const TypeInfo& type, std::string_view field) {
  return VisitStatic(type, field, [](const auto&, const auto&) {});
}

std::optional<nlohmann::json> DriverLookup::ReadStatic(const TypeInfo& type, std::string_view field) {
  // Stays empty when the field is not found, which tells a missing field from one whose value is
  // JSON null.
  std::optional<Json> value;
  VisitStatic(type, field, [&](const auto& write, const auto&) { value = write(); });
  return value;
}

// An empty result means success. An unknown field "speed" returns "no static field speed"; a
// refused value returns the context's error, or "value rejected" if it left none.
std::string DriverLookup::WriteStatic(const TypeInfo& type, std::string_view field, const nlohmann::json& value) {
  std::string error;
  bool found = VisitStatic(type, field, [&](const auto&, const auto& read) {
    ScriptBindContext context;
    if (!read(value, context)) error = context.error.empty() ? "value rejected" : context.error;
  });
  if (!found) return "no static field " + std::string(field);
  return error;
}

}  // namespace rt
