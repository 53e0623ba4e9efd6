/*
 * Gives components an empty default Reflect and a type name, taken from the registry when the type
 * is registered.
 */
#include "engine/core/Component.h"

#include <typeinfo>

#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

namespace rt {

void Component::Reflect(Fields&) {}

std::string Component::TypeName() const {
  if (const TypeInfo* info = TypeRegistry::Of(*this)) return info->name;
  return typeid(*this).name();
}

}  // namespace rt
