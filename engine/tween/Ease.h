#pragma once
// Easing curves for tweens: progress in [0, 1] mapped to eased progress. The curves
// come from tweeny; Linear is the one the game mostly needs.
#include <span>

namespace rt {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  InElastic,
  OutElastic,
  InOutElastic,
};
std::span<const char* const> EnumNames(Ease);

// Eased progress for t in [0, 1] (t is clamped); 0 and 1 map to themselves.
float Evaluate(Ease ease, float t);

}  // namespace rt
