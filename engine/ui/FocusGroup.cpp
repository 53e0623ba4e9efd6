/*
 * Adds the group's starting button to the reflected base fields.
 */
#include "engine/ui/FocusGroup.h"

#include "engine/data/Fields.h"

namespace rt {

void FocusGroup::Reflect(Fields& f) {
  Behaviour::Reflect(f);
  f.Field("firstSelected", firstSelected);
}

}  // namespace rt
