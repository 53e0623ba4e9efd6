/*
 * Schedules the removal of the whole object once, in Start, where destroyDelayValue is read, so
 * set the delay before then.
 */
#include "game/effects/DestroyObject.h"

#include "engine/core/World.h"
#include "engine/data/Fields.h"

namespace skybolt {

void DestroyObject::Start() { Invoke(&DestroyObject::DestroyOnTime, destroyDelayValue); }

void DestroyObject::DestroyOnTime() { rt::Destroy(gameObject()); }

void DestroyObject::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("destroyDelayValue", destroyDelayValue);
  f.Operation("DestroyOnTime", &DestroyObject::DestroyOnTime);
}

}  // namespace skybolt
