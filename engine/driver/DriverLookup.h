#pragma once
// How the driver finds what a script names, through the runtime's public
// interfaces only: objects by name or path (active ones first, then inactive)
// and components by registered class. Fields are read through Reflect
// (engine/data/Fields.h).
#include <optional>
#include <string>
#include <string_view>

namespace rt {

class Component;
class GameObject;
struct TypeInfo;

struct MemberName {
  std::string className;
  std::string member;  // field or operation
};

class DriverLookup {
 public:
  // "Class.member" -> its two halves; nullopt when it is not of that form.
  static std::optional<MemberName> SplitMember(std::string_view text);
  // An active object of that name or path, else an inactive one; nullptr if none.
  static GameObject* Object(std::string_view nameOrPath);
  // The first component of `type` (or a subclass) on the object.
  static Component* ComponentOf(const GameObject& object, const TypeInfo& type);
  // The first component of `type` on an active object (an enabled one, for behaviours).
  static Component* FirstActiveComponent(const TypeInfo& type);
};

}  // namespace rt
