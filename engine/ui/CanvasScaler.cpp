/*
 * Turns the screen size into the canvas scale, either fixed or blended from the width and height
 * ratios.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/data/Fields.h"
#include "engine/render/Screen.h"

namespace rt {

namespace {
// Keep in the order of the ScaleMode enumerators.
const char* const kScaleModeNames[] = {"ConstantPixelSize", "ScaleWithScreenSize"};
}  // namespace

std::span<const char* const> EnumNames(ScaleMode) { return kScaleModeNames; }

float CanvasScaler::ScaleFactor() const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  // With a 1080x1920 reference, a 2160x1920 screen gives logs 1 and 0; match 0.5 blends them to
  // 0.5, so the scale is about 1.41.
  float logWidth = std::log2(Screen::width / referenceResolution.x);
  float logHeight = std::log2(Screen::height / referenceResolution.y);
  return std::exp2(Lerp(logWidth, logHeight, Clamp01(matchWidthOrHeight)));
}

void CanvasScaler::Reflect(Fields& f) {
  Behaviour::Reflect(f);
  f.Field("uiScaleMode", uiScaleMode);
  f.Field("referenceResolution", referenceResolution);
  f.Field("matchWidthOrHeight", matchWidthOrHeight);
  f.Field("scaleFactor", scaleFactor);
}

}  // namespace rt
