/*
 * Merges override specs into object specs by copying, so the override stays intact and can be
 * applied to several targets. ApplyOverride sets an object's own values first, then merges
 * components by type and occurrence, then children recursively. ShiftScopes walks the same tree to
 * renumber the scopes of ids and fields.
 */
#include "engine/data/ObjectSpec.h"

#include <unordered_map>

namespace rt {

// Fields keep their position when replaced; new names go to the end in override order.
void ComponentSpec::Override(const ComponentSpec& o) {
  for (const FieldSpec& f : o.fields) {
    bool replaced = false;
    for (FieldSpec& mine : fields)
      if (mine.name == f.name) {
        mine = f;
        replaced = true;
        break;
      }
    if (!replaced) fields.push_back(f);
  }
}

const std::string& ObjectSpec::DisplayName() const {
  static const std::string kDefault = "GameObject";
  if (name) return *name;
  if (!ids.empty()) return ids.front().id;
  return kDefault;
}

namespace {

ComponentSpec* NthOfType(std::vector<ComponentSpec>& components, const std::string& type, int n) {
  for (ComponentSpec& c : components)
    if (c.type == type && n-- == 0) return &c;
  return nullptr;
}

// A shared id beats a name match, and ids compare as text without their scopes. DisplayName also
// lets a name match an unnamed child's first id.
ObjectSpec* MatchChild(std::vector<ObjectSpec>& children, const ObjectSpec& o) {
  for (const IdSpec& id : o.ids)
    for (ObjectSpec& c : children)
      for (const IdSpec& mine : c.ids)
        if (mine.id == id.id) return &c;
  if (o.name)
    for (ObjectSpec& c : children)
      if (c.DisplayName() == *o.name) return &c;
  return nullptr;
}

}  // namespace

void ObjectSpec::ApplyOverride(const ObjectSpec& o) {
  if (o.name) name = o.name;
  if (o.tag) tag = o.tag;
  if (o.active) active = o.active;
  if (o.position) position = o.position;
  if (o.rotation) rotation = o.rotation;
  if (o.scale) scale = o.scale;
  ids.insert(ids.end(), o.ids.begin(), o.ids.end());

  // Counts the overrides met per type, so the second A override looks for the second A component.
  std::unordered_map<std::string, int> seen;
  for (const ComponentSpec& c : o.components) {
    if (ComponentSpec* match = NthOfType(components, c.type, seen[c.type]++)) match->Override(c);
    else components.push_back(c);
  }
  for (const ObjectSpec& child : o.children) {
    if (ObjectSpec* match = MatchChild(children, child)) match->ApplyOverride(child);
    else children.push_back(child);
  }
}

void ObjectSpec::ShiftScopes(int offset) {
  for (IdSpec& id : ids) id.scope += offset;
  for (ComponentSpec& c : components)
    for (FieldSpec& f : c.fields) f.scope += offset;
  for (ObjectSpec& child : children) child.ShiftScopes(offset);
}

}  // namespace rt
