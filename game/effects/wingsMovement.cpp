#include "game/effects/wingsMovement.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"

namespace skybolt {

namespace {
constexpr float kHalfSwingSeconds = 0.3f;
}

void wingsMovement::Start() {
  originalRotation = transform().rotation();
  started_ = true;
  swing_ = StartRoutine(RotateObject());
}

void wingsMovement::OnEnable() {
  // Deactivation stops routines; a wingman shown again swings again from its
  // first rest orientation. Re-enabling the component alone must not start a
  // second swing next to the running one.
  if (!started_) return;
  StopRoutine(swing_);
  swing_ = StartRoutine(RotateObject());
}

rt::Routine wingsMovement::RotateObject() {
  for (;;) {
    co_await RotateTo(originalRotation * rt::Quat::Euler(0, 0, static_cast<float>(rotation)),
                      kHalfSwingSeconds);
    co_await RotateTo(originalRotation, kHalfSwingSeconds);
  }
}

rt::Routine wingsMovement::RotateTo(rt::Quat targetRotation, float duration) {
  rt::Quat from = transform().rotation();
  float elapsed = 0;
  while (elapsed < duration) {
    elapsed += rt::Time::deltaTime;
    transform().SetRotation(rt::Quat::Lerp(from, targetRotation, rt::Clamp01(elapsed / duration)));
    co_await rt::NextFrame{};
  }
  transform().SetRotation(targetRotation);
}

void wingsMovement::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("originalRotation", originalRotation);
  f.Field("rotation", rotation);
  f.Operation("RotateObject", &wingsMovement::RotateObject);
}

}  // namespace skybolt
