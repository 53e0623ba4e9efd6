#include "engine/data/CompiledFields.h"

#include <algorithm>

namespace rt {

namespace {
// The start of the most-derived object: offsets from there hold for every
// instance of the class, whatever base the Component pointer is.
char* ObjectStart(Component& c) { return static_cast<char*>(dynamic_cast<void*>(&c)); }
}  // namespace

void CompiledFields::Begin(const ComponentDef& def, Component& prototype, size_t size) {
  copies_.clear();
  // Everything but the fields, which are added back one by one as needed.
  remaining_.type = def.type;
  remaining_.info = def.info;
  remaining_.isTransform = def.isTransform;
  remaining_.file = def.file;
  remaining_.pointer = def.pointer;
  remaining_.fields.clear();
  prototype_ = ObjectStart(prototype);
  size_ = size;
}

void CompiledFields::Add(const FieldDef& field, const FieldStorage& storage, bool namedObject) {
  const char* at = static_cast<const char*>(storage.address);
  bool inside = storage && size_ > 0 && at >= prototype_ && at < prototype_ + size_;
  if (inside && !namedObject) {
    copies_.push_back({at - prototype_, storage.save(storage.address), storage.load});
    return;
  }
  auto same = [&](const FieldDef& f) { return f.name == field.name; };
  if (std::none_of(remaining_.fields.begin(), remaining_.fields.end(), same))
    remaining_.fields.push_back(field);
}

void CompiledFields::ApplyTo(Component& component) const {
  char* start = ObjectStart(component);
  for (const Copy& c : copies_) c.load(start + c.offset, c.value.get());
}

}  // namespace rt
