#pragma once
// ResizeSpriteRenderer: keeps a world sprite as tall on screen as a given height
// of the scaled interface canvas, so it matches the widgets around it on every
// screen size. Recomputed every frame, so it follows resizes and sprite changes.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rt {
class CanvasScaler;
class Camera;
class SpriteRenderer;
}  // namespace rt

namespace skybolt {

class ResizeSpriteRenderer : public rt::Behaviour {
 public:
  rt::Ref<rt::CanvasScaler> matchCanvas;  // reference resolution and match factor
  rt::Ref<rt::Camera> cameraMain;         // the orthographic camera drawing the sprite
  float pixelHeightOnCanvas = 90;         // wanted height in canvas reference units

 private:
  rt::Ref<rt::SpriteRenderer> _sprite;

 public:
  // What one frame computes. The canvas factor blends the width and height
  // ratios linearly by the match factor (clamped to 0..1); the result is the
  // uniform scale, or 0 when an input is degenerate (zero sizes).
  struct Inputs {
    rt::Vec2 screenPixels;         // screen width and height in pixels
    rt::Vec2 referenceResolution;  // the canvas scaler's
    float match = 0;               // width (0) .. height (1)
    float pixelHeightOnCanvas = 90;
    float cameraPixelHeight = 0;
    float orthographicSize = 0;
    float spritePixelHeight = 0;
    float spritePixelsPerUnit = 100;
  };
  static float CanvasScaleFactor(rt::Vec2 screenPixels, rt::Vec2 referenceResolution, float match);
  static float FittedScale(const Inputs& in);

  void Start() override;
  void Update() override;
  void Reflect(rt::Fields& fields) override;

 private:
  void UpdateScale();
};

}  // namespace skybolt
