#pragma once
// Component: a piece of a GameObject. Transform and every Behaviour derive from it.
#include <string>

#include "engine/core/Object.h"

namespace rt {

class Behaviour;
class GameObject;
class Transform;
class Fields;

class Component : public Object {
 public:
  // Defined in core, so the class's virtual table is core's too (its Reflect is data's).
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& name() const;
  bool CompareTag(std::string_view tag) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // The one list of fields and operations of a class. Derived classes call their
  // base's Reflect first. See engine/data/Fields.h.
  virtual void Reflect(Fields& fields);

  // Registered type name ("PlayerController"), or the C++ name when unregistered.
  std::string TypeName() const;

  // This component as a Behaviour, or nullptr (the Transform): the world asks on
  // every activation and teardown, where a dynamic_cast would cost a type search.
  virtual Behaviour* AsBehaviour() { return nullptr; }
  Component* AsComponent() override { return this; }

 private:
  friend class GameObject;
  GameObject* owner_ = nullptr;  // the owner outlives its components
};

}  // namespace rt
