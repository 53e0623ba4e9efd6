/*
 * Schedules HideTheObject by name at each enabling; keep that string equal to the operation name
 * registered in Reflect.
 */
#include "game/effects/HideObject.h"

#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"

namespace skybolt {

void HideObject::OnEnable() { Invoke("HideTheObject", delayToHide); }

void HideObject::HideTheObject() { gameObject().SetActive(false); }

void HideObject::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("delayToHide", delayToHide);
  f.Operation("HideTheObject", &HideObject::HideTheObject);
}

}  // namespace skybolt
