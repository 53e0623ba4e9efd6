/*
 * Enabling schedules a repeating StartAnimation call, and disabling or destroying cancels it. Each
 * call advances startIndex, wrapping at the end, and puts that frame on the renderer found in
 * Awake.
 */
#include "game/effects/SpriteAnimations.h"

#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "engine/render/SpriteRenderer.h"

namespace skybolt {

void SpriteAnimations::Awake() {
  spriteRenderer = GetComponent<rt::SpriteRenderer>();
  // Frame 0 counts as already shown, so the first tick shows frame 1; three frames play as 1, 2,
  // 0.
  startIndex = 0;
  if (!spriteRenderer) rt::Warn("SpriteAnimations on \"{}\" has no SpriteRenderer to animate", name());
  if (spriteList.empty()) rt::Warn("SpriteAnimations on \"{}\" has an empty spriteList", name());
}

// startIndex is not reset here, so an object enabled again carries on from the frame it stopped
// at.
void SpriteAnimations::OnEnable() { OnStartInvokeRepeat(); }
void SpriteAnimations::OnDisable() { OnStopInvokeRepeat(); }
void SpriteAnimations::OnDestroy() { OnStopInvokeRepeat(); }

void SpriteAnimations::OnStartInvokeRepeat() { InvokeRepeating("StartAnimation", startTime, timeInterval); }

void SpriteAnimations::OnStopInvokeRepeat() { CancelInvoke("StartAnimation"); }

void SpriteAnimations::StartAnimation() {
  // An empty list was reported at Awake; there is nothing to show.
  if (spriteList.empty()) return;
  // An index at or beyond the last frame wraps to 0, which also covers a list that has become
  // shorter.
  if (startIndex < static_cast<int>(spriteList.size()) - 1)
    startIndex++;
  else
    startIndex = 0;
  if (rt::SpriteRenderer* renderer = spriteRenderer.Get()) renderer->sprite = spriteList[startIndex];
}

void SpriteAnimations::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("spriteList", spriteList);
  f.Field("spriteRenderer", spriteRenderer);
  f.Field("startTime", startTime);
  f.Field("timeInterval", timeInterval);
  f.Field("startIndex", startIndex);
  f.Operation("OnStartInvokeRepeat", &SpriteAnimations::OnStartInvokeRepeat);
  f.Operation("OnStopInvokeRepeat", &SpriteAnimations::OnStopInvokeRepeat);
  f.Operation("StartAnimation", &SpriteAnimations::StartAnimation);
}

}  // namespace skybolt
