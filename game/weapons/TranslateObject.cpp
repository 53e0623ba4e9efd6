/*
 * Moves an object along its own vertical axis on every Update, up or down according to its type.
 * The two completion methods destroy it once it has passed its end point; Update does not call
 * them, so moving alone does not end the object.
 */
#include "game/weapons/TranslateObject.h"

#include <array>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"

namespace skybolt {

std::span<const char* const> EnumNames(TranslateType) {
  static constexpr std::array<const char*, 2> names{"UP", "DOWN"};
  // The returned span points into a static array, so it stays valid after the call.
  return names;
}

void TranslateObject::OnTriggerEnter(rt::Collider&) {}

void TranslateObject::UpwardTranslationCompleted() {
  // The comparison is strict: with an end point of 10, an object at exactly 10 stays and one at
  // 10.1 goes.
  if (transform().position().y > endPoint) rt::Destroy(gameObject());
}

void TranslateObject::DownwardTranslationCompleted() {
  if (transform().position().y < endPoint) rt::Destroy(gameObject());
}

void TranslateObject::Update() { Translate(); }

void TranslateObject::Translate() {
  // Along the object's own axes, so a tilted bullet of a volley fans out.
  float step = translationSpeed * rt::Time::deltaTime;
  // Scaling by frame time keeps the speed independent of frame rate: speed 20 over 0.05 s moves
  // one unit.
  if (translateType == TranslateType::UP)
    transform().Translate({0, step, 0}, rt::Space::Self);
  else
    transform().Translate({0, -step, 0}, rt::Space::Self);
}

void TranslateObject::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("translateType", translateType);
  f.Field("endPoint", endPoint);
  f.Field("isUseEndPoint", isUseEndPoint);
  f.Operation("UpwardTranslationCompleted", &TranslateObject::UpwardTranslationCompleted);
  f.Operation("DownwardTranslationCompleted", &TranslateObject::DownwardTranslationCompleted);
}

void TranslateObject::ReflectStatics(rt::Fields& f) { f.Field("translationSpeed", translationSpeed); }

}  // namespace skybolt
