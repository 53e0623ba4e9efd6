#pragma once
// CanvasScaler: how big canvas units are on the screen. With ScaleWithScreenSize
// the canvas behaves as if the screen had `referenceResolution`, matching its
// width (match 0), its height (match 1) or a blend (logarithmic, so a screen
// twice as wide and half as tall keeps the same scale at 0.5).
#include <span>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace rt {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
std::span<const char* const> EnumNames(ScaleMode);

class CanvasScaler : public Behaviour {
 public:
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0;  // 0 width .. 1 height
  float scaleFactor = 1;         // ConstantPixelSize

  // Logical screen pixels per canvas unit.
  float ScaleFactor() const;
  void Reflect(Fields& fields) override;
};

}  // namespace rt
