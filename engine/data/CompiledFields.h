#pragma once
// The fields of one component definition, decoded once when the template loads:
// plain values are copied straight into each new instance, so Instantiate does
// no name matching, JSON reading or asset lookup for them. Fields that name
// objects of the tree, or that go through a setter, are bound from the data on
// every instance as before.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/data/Fields.h"
#include "engine/data/ObjectDef.h"

namespace rt {

class CompiledFields {
 public:
  // Starts compiling `def` against `prototype`, a detached instance of its class
  // whose object spans `size` bytes (0: unknown, nothing is copied).
  void Begin(const ComponentDef& def, Component& prototype, size_t size);
  // A field of the definition just bound on the prototype. Its value is kept
  // when `storage` lies inside the prototype and `namedObject` is false.
  void Add(const FieldDef& field, const FieldStorage& storage, bool namedObject);

  // Copies the kept values into a new instance of the same class.
  void ApplyTo(Component& component) const;
  // The fields still bound from data on each instance, or nullptr when none.
  const ComponentDef* Remaining() const { return remaining_.fields.empty() ? nullptr : &remaining_; }

 private:
  struct Copy {
    std::ptrdiff_t offset;  // from the start of the most-derived object
    std::shared_ptr<const void> value;
    void (*load)(void* address, const void* saved);
  };
  std::vector<Copy> copies_;
  ComponentDef remaining_;
  const char* prototype_ = nullptr;  // only while compiling
  size_t size_ = 0;
};

}  // namespace rt
