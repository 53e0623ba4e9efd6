#include "engine/data/ObjectDef.h"

#include <unordered_map>

namespace rt {

void ComponentDef::Override(const ComponentDef& o) {
  for (const FieldDef& f : o.fields) {
    bool replaced = false;
    for (FieldDef& mine : fields)
      if (mine.name == f.name) {
        mine = f;
        replaced = true;
        break;
      }
    if (!replaced) fields.push_back(f);
  }
}

const std::string& ObjectDef::DisplayName() const {
  static const std::string kDefault = "GameObject";
  if (name) return *name;
  if (!ids.empty()) return ids.front().id;
  return kDefault;
}

namespace {

ComponentDef* NthOfType(std::vector<ComponentDef>& components, const std::string& type, int n) {
  for (ComponentDef& c : components)
    if (c.type == type && n-- == 0) return &c;
  return nullptr;
}

ObjectDef* MatchChild(std::vector<ObjectDef>& children, const ObjectDef& o) {
  for (const IdDef& id : o.ids)
    for (ObjectDef& c : children)
      for (const IdDef& mine : c.ids)
        if (mine.id == id.id) return &c;
  if (o.name)
    for (ObjectDef& c : children)
      if (c.DisplayName() == *o.name) return &c;
  return nullptr;
}

}  // namespace

void ObjectDef::ApplyOverride(const ObjectDef& o) {
  if (o.name) name = o.name;
  if (o.tag) tag = o.tag;
  if (o.active) active = o.active;
  if (o.position) position = o.position;
  if (o.rotation) rotation = o.rotation;
  if (o.scale) scale = o.scale;
  ids.insert(ids.end(), o.ids.begin(), o.ids.end());

  std::unordered_map<std::string, int> seen;
  for (const ComponentDef& c : o.components) {
    if (ComponentDef* match = NthOfType(components, c.type, seen[c.type]++))
      match->Override(c);
    else
      components.push_back(c);
  }
  for (const ObjectDef& child : o.children) {
    if (ObjectDef* match = MatchChild(children, child))
      match->ApplyOverride(child);
    else
      children.push_back(child);
  }
}

void ObjectDef::ShiftScopes(int offset) {
  for (IdDef& id : ids) id.scope += offset;
  for (ComponentDef& c : components)
    for (FieldDef& f : c.fields) f.scope += offset;
  for (ObjectDef& child : children) child.ShiftScopes(offset);
}

}  // namespace rt
