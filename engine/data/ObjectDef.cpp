/*
 * Merges override trees into object definitions by moving their parts, and shifts id scopes across
 * a tree. ApplyOverride handles an object's own values, then its components, then recurses into
 * its children, pairing entries through the two lookup helpers. What finds no partner is appended,
 * so a merge never removes a component or child.
 */
#include "engine/data/ObjectDef.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

namespace rt {

void ComponentDef::Override(ComponentDef&& o) {
  for (FieldDef& f : o.fields) {
    auto mine =
        std::find_if(fields.begin(), fields.end(), [&f](const FieldDef& m) { return m.name == f.name; });
    // The whole FieldDef is replaced, so its scope travels with the value and "#id" still resolves
    // where the override was written.
    if (mine != fields.end())
      *mine = std::move(f);
    else
      fields.push_back(std::move(f));
  }
}

const std::string& ObjectDef::DisplayName() const {
  static const std::string kDefault = "GameObject";
  if (name) return *name;
  if (!ids.empty()) return ids.front().id;
  return kDefault;
}

namespace {

// The type test comes first, so n drops only on a match: in [A, B, A], n = 1 returns the second A.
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

void ObjectDef::ApplyOverride(ObjectDef&& o) {
  if (o.name) name = std::move(o.name);
  if (o.tag) tag = std::move(o.tag);
  // Tests presence, not the value, so an override of false still applies.
  if (o.active) active = o.active;
  if (o.position) position = o.position;
  if (o.rotation) rotation = o.rotation;
  if (o.scale) scale = o.scale;
  ids.insert(ids.end(), std::make_move_iterator(o.ids.begin()), std::make_move_iterator(o.ids.end()));

  std::unordered_map<std::string, int> seen;
  for (ComponentDef& c : o.components) {
    if (ComponentDef* match = NthOfType(components, c.type, seen[c.type]++))
      match->Override(std::move(c));
    else
      components.push_back(std::move(c));
  }
  for (ObjectDef& child : o.children) {
    if (ObjectDef* match = MatchChild(children, child))
      match->ApplyOverride(std::move(child));
    else
      children.push_back(std::move(child));
  }
}

void ObjectDef::ShiftScopes(int offset) {
  for (IdDef& id : ids) id.scope += offset;
  for (ComponentDef& c : components)
    for (FieldDef& f : c.fields) f.scope += offset;
  for (ObjectDef& child : children) child.ShiftScopes(offset);
}

}  // namespace rt
