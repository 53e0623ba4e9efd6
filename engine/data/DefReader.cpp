/*
 * Reads parsed JSON into a tree of ObjectDef, resolving template instances on the way. ReadObject
 * handles the "template" key and leaves the rest to ReadOwnFields, which calls back into
 * ReadObject for children and into ReadComponent for components. Errors travel as a false return,
 * with the message of the first one held in error_. Component values are moved out of the JSON, so
 * a document can be read just once.
 */
#include "engine/data/DefReader.h"

#include <typeinfo>

#include "engine/core/Transform.h"
#include "engine/data/DataFile.h"
#include "engine/data/TemplateLibrary.h"

namespace rt {

// Returns false in any case, so a caller can record the reason and leave in one statement. A later
// failure does not replace the first message.
bool DefReader::Fail(const std::string& pointer, std::string_view reason) {
  if (error_.empty()) error_ = DataFile::Locate(file_, pointer, reason);
  return false;
}

// For a message that already carries file and pointer, such as one from LocatedContext; Fail would
// add them a second time.
bool DefReader::Take(const std::string& error) {
  if (error_.empty()) error_ = error;
  return false;
}

bool DefReader::ReadObject(Json& j, const std::string& pointer, ObjectDef& out, bool templateRoot) {
  if (!j.is_object()) return Fail(pointer, "expected an object");
  auto instance = j.find("template");
  if (instance == j.end()) return ReadOwnFields(j, pointer, out, templateRoot);

  std::string at = DataFile::Append(pointer, "template");
  if (!instance->is_string()) return Fail(at, "expected a template path \"@path\"");
  std::string inner;
  auto data = TemplateLibrary::LoadComplete(instance->get<std::string>(), "template", inner);
  // The template's own error becomes the reason, so the message names the place of the reference
  // first and then the trouble inside.
  if (!data) return Fail(at, inner);
  // The instance's own ids and references get fresh scopes; the overrides written
  // here resolve in this file.
  out = data->root;
  // Two instances of one template may both hold the id "door", as Blueprint compares ids within a
  // scope. With nextScope_ at 1 and a template of 2 scopes, the copy is shifted by 1 and the next
  // instance starts at 3.
  out.ShiftScopes(nextScope_);
  nextScope_ += data->scopeCount;
  // Read into a separate definition, because ReadOwnFields would append components and children to
  // the template's instead of leaving the merge to ApplyOverride.
  ObjectDef overrides;
  if (!ReadOwnFields(j, pointer, overrides, templateRoot)) return false;
  out.ApplyOverride(std::move(overrides));
  return true;
}

bool DefReader::ReadString(const Json& value, const std::string& pointer, std::string& out) {
  if (!value.is_string()) return Fail(pointer, "expected a string");
  out = value.get<std::string>();
  return true;
}

bool DefReader::ReadOwnFields(Json& j, const std::string& pointer, ObjectDef& out, bool templateRoot) {
  out.file = file_;
  out.pointer = pointer;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    Json& value = it.value();
    std::string at = DataFile::Append(pointer, key);
    if (key == "id") {
      std::string id;
      if (!ReadString(value, at, id)) return false;
      if (id.empty()) return Fail(at, "an id must not be empty");
      // Scope 0 stands for the file being read. File and pointer are stored along with the id so
      // that Blueprint can locate a duplicate later.
      out.ids.push_back({0, std::move(id), file_, at});
    } else if (key == "name") {
      std::string s;
      if (!ReadString(value, at, s)) return false;
      out.name = std::move(s);
    } else if (key == "tag") {
      std::string s;
      if (!ReadString(value, at, s)) return false;
      out.tag = std::move(s);
    } else if (key == "active") {
      if (!value.is_boolean()) return Fail(at, "expected true or false");
      out.active = value.get<bool>();
    } else if (key == "position" || key == "rotation" || key == "scale") {
      if (!ReadTransformValue(key, value, at, out)) return false;
    } else if (key == "components") {
      if (!value.is_array()) return Fail(at, "expected an array of components");
      out.components.reserve(out.components.size() + value.size());
      for (size_t i = 0; i < value.size(); ++i) {
        ComponentDef c;
        if (!ReadComponent(value[i], DataFile::Append(at, i), c)) return false;
        out.components.push_back(std::move(c));
      }
    } else if (key == "children") {
      if (!value.is_array()) return Fail(at, "expected an array of objects");
      out.children.reserve(out.children.size() + value.size());
      for (size_t i = 0; i < value.size(); ++i) {
        ObjectDef child;
        if (!ReadObject(value[i], DataFile::Append(at, i), child)) return false;
        out.children.push_back(std::move(child));
      }
    } else if (key == "template" || (key == "extends" && templateRoot)) {
      // handled by the caller
    } else if (key == "extends") {
      return Fail(at, "\"extends\" belongs at the top of a template file; use \"template\" for an instance");
    } else {
      // A misspelt key stops the load here instead of being silently ignored.
      return Fail(at, "unknown field \"" + key +
                          "\" (an object has id, name, tag, active, position, rotation, scale, components, "
                          "children, template)");
    }
  }
  return true;
}

// Writes to out after a successful read, so a key that is absent stays unset and Instantiate
// leaves that part of the transform alone.
bool DefReader::ReadTransformValue(const std::string& key, const Json& value, const std::string& pointer,
                                   ObjectDef& out) {
  const std::string& base = pointer;
  // The context keeps the addresses of both strings, so they have to outlive it.
  LocatedContext ctx(file_, base);
  if (key == "position") {
    Vec3 p;
    if (!FieldCodec<Vec3>::Read(value, p, ctx)) return Take(ctx.error);
    out.position = p;
  } else if (key == "rotation") {
    // A number is the angle about z, the only one a 2D layout needs.
    Vec3 e;
    // The number 90 becomes (0, 0, 90). An array needs exactly three elements here, although the
    // codec also takes two, as the scale below shows.
    if (value.is_number())
      e = {0, 0, value.get<float>()};
    else if (!value.is_array() || value.size() != 3)
      return Fail(pointer, "expected degrees about z or [x, y, z]");
    else if (!FieldCodec<Vec3>::Read(value, e, ctx))
      return Take(ctx.error);
    out.rotation = Quat::Euler(e);
  } else {
    // The number 2 scales all three axes to (2, 2, 2), while [2, 3] gives (2, 3, 1).
    Vec3 s{1, 1, 1};
    if (value.is_number())
      s = Vec3::One() * value.get<float>();
    else if (!FieldCodec<Vec3>::Read(value, s, ctx))
      return Take(ctx.error);
    else if (value.size() == 2)
      s.z = 1;  // a flat scale leaves depth alone
    out.scale = s;
  }
  return true;
}

// Settles the type but does not check field names or values against the class; that happens when
// Blueprint::Check binds them.
bool DefReader::ReadComponent(Json& j, const std::string& pointer, ComponentDef& out) {
  if (!j.is_object()) return Fail(pointer, "expected a component {\"type\": ...}");
  auto type = j.find("type");
  if (type == j.end()) return Fail(pointer, "missing \"type\"");
  std::string typeAt = DataFile::Append(pointer, "type");
  if (!ReadString(*type, typeAt, out.type)) return false;
  out.info = TypeRegistry::Find(out.type);
  if (!out.info) return Fail(typeAt, "unknown type \"" + out.type + "\"");
  // A transform needs no create function, since Instantiate binds these fields to the transform
  // the object already has.
  out.isTransform = out.info->type == std::type_index(typeid(Transform));
  if (!out.isTransform && !out.info->create)
    return Fail(typeAt, "type \"" + out.type + "\" cannot be created from data (it is abstract)");
  out.file = file_;
  out.pointer = pointer;
  // The subtraction cannot wrap, because "type" was found and the size is at least 1.
  out.fields.reserve(j.size() - 1);
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() == "type") continue;
    // The pointer is kept in two parts, the component's and one relative to it such as "/speed",
    // which are joined when an error is worded.
    out.fields.push_back(
        {it.key(), std::move(it.value()), 0, file_, out.pointer, DataFile::Append("", it.key())});
  }
  return true;
}

}  // namespace rt
