#pragma once
// The object form of scene and template data, read from JSON but not yet built:
// plain definition structs that templates copy and overrides merge into.
// Every value remembers the file and JSON pointer it came from, for errors.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/Fields.h"
#include "engine/data/SharedText.h"
#include "engine/data/TypeRegistry.h"

namespace rt {

// Ids live in scopes: one per file, and one more per template instance, so two
// instances of a template never see each other's ids.
struct IdDef {
  int scope = 0;
  std::string id;
  SharedText file;
  std::string pointer;
};

struct FieldDef {
  std::string name;
  Json value;
  int scope = 0;  // where "#id" in the value resolves
  SharedText file;
  SharedText componentPointer;  // "/objects/2/components/0", shared by the component's fields
  std::string relativePointer;  // "/speed"
};

struct ComponentDef {  // CompiledFields::Begin copies every member but the fields
  std::string type;
  const TypeInfo* info = nullptr;
  bool isTransform = false;  // fields go to the object's own Transform
  SharedText file;
  SharedText pointer;
  std::vector<FieldDef> fields;

  // Fields of `o` replace fields of the same name; new ones are added. `o` is used up.
  void Override(ComponentDef&& o);
};

struct ObjectDef {
  std::optional<std::string> name;
  std::optional<std::string> tag;
  std::optional<bool> active;
  std::optional<Vec3> position;
  std::optional<Quat> rotation;
  std::optional<Vec3> scale;
  std::vector<IdDef> ids;
  std::vector<ComponentDef> components;
  std::vector<ObjectDef> children;
  SharedText file;
  std::string pointer;

  // The name the object gets: its name, else its first id, else "GameObject".
  const std::string& DisplayName() const;
  // Merges an override: set values replace, components match by type (the n-th
  // override of a type merges into the n-th component of that type, extras are
  // added), children match by id, then by name, and are appended otherwise.
  // `o` is used up: its parts move into this tree.
  void ApplyOverride(ObjectDef&& o);
  // Moves every id and reference of this tree into other scopes (instancing).
  void ShiftScopes(int offset);
};

}  // namespace rt
