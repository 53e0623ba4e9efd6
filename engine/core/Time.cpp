/*
 * Advances the shared clock once per frame, keeping scaled and unscaled totals side by side.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace rt {

void Time::Reset() {
  time = unscaledTime = 0;
  deltaTime = unscaledDeltaTime = smoothDeltaTime = 0;
  timeScale = 1;
  frameCount = 0;
}

void Time::BeginFrame(float realSeconds) {
  // A 2 s stall counts as 0.333 s in both totals, a negative duration as 0.
  float real = std::clamp(realSeconds, 0.0f, maximumDeltaTime);
  unscaledDeltaTime = real;
  unscaledTime += real;
  deltaTime = real * ClampedScale();
  time += deltaTime;
  // Exponential average over roughly the last ten frames.
  smoothDeltaTime = frameCount == 0 ? deltaTime : smoothDeltaTime + (deltaTime - smoothDeltaTime) * 0.1f;
  ++frameCount;
}

}  // namespace rt
