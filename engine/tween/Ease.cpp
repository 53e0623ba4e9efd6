/*
 * Maps a tween's progress to its eased progress by picking one tweeny curve per enumerator.
 * Evaluate clamps its input and returns the two ends directly, so a curve only runs for progress
 * strictly between 0 and 1. Each curve is run from 0 to 1, which makes its result a plain fraction
 * that callers can scale to a position, a speed or a distance.
 */
#include "engine/tween/Ease.h"

#include <algorithm>

// tweeny's headers use the fixed-width integers without including them.
// clang-format off
#include <cstdint>
#include <tweeny.h>
// clang-format on

namespace rt {

// Names are looked up by enumerator value, so this list must keep the order of the enum in Ease.h:
// a new curve goes at the same place in both. The array is static because the returned span only
// points at it.
std::span<const char* const> EnumNames(Ease) {
  static const char* const names[] = {
      "Linear",      "InQuad",    "OutQuad",    "InOutQuad",    "InCubic",  "OutCubic",
      "InOutCubic",  "InSine",    "OutSine",    "InOutSine",    "InExpo",   "OutExpo",
      "InOutExpo",   "InBack",    "OutBack",    "InOutBack",    "InBounce", "OutBounce",
      "InOutBounce", "InElastic", "OutElastic", "InOutElastic",
  };
  return names;
}

float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  if (t == 0 || t == 1) return t;  // exact ends, whatever the curve's rounding
  using E = tweeny::easing;
  // The Back and Elastic curves swing outside 0 to 1 on their way, and the result is not clamped
  // again. At t = 0.5, InQuad gives 0.25 and OutQuad 0.75.
  switch (ease) {
    case Ease::Linear:
      return E::linearEasing::run(t, 0.0f, 1.0f);
    case Ease::InQuad:
      return E::quadraticInEasing::run(t, 0.0f, 1.0f);
    case Ease::OutQuad:
      return E::quadraticOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InOutQuad:
      return E::quadraticInOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InCubic:
      return E::cubicInEasing::run(t, 0.0f, 1.0f);
    case Ease::OutCubic:
      return E::cubicOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InOutCubic:
      return E::cubicInOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InSine:
      return E::sinusoidalInEasing::run(t, 0.0f, 1.0f);
    case Ease::OutSine:
      return E::sinusoidalOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InOutSine:
      return E::sinusoidalInOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InExpo:
      return E::exponentialInEasing::run(t, 0.0f, 1.0f);
    case Ease::OutExpo:
      return E::exponentialOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InOutExpo:
      return E::exponentialInOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InBack:
      return E::backInEasing::run(t, 0.0f, 1.0f);
    case Ease::OutBack:
      return E::backOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InOutBack:
      return E::backInOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InBounce:
      return E::bounceInEasing::run(t, 0.0f, 1.0f);
    case Ease::OutBounce:
      return E::bounceOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InOutBounce:
      return E::bounceInOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InElastic:
      return E::elasticInEasing::run(t, 0.0f, 1.0f);
    case Ease::OutElastic:
      return E::elasticOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InOutElastic:
      return E::elasticInOutEasing::run(t, 0.0f, 1.0f);
  }
  // Reached only by a value that is no enumerator, which then behaves as linear.
  return t;
}

}  // namespace rt
