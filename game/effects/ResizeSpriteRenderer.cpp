/*
 * Every frame this gathers the screen, canvas, camera and sprite measurements into one Inputs
 * value and turns them into a uniform local scale. The arithmetic sits in two static functions
 * that work on plain numbers only, while UpdateScale does the reading and writing. Start has to
 * find the SpriteRenderer first, since UpdateScale does nothing while a reference is unresolved.
 */
#include "game/effects/ResizeSpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasScaler.h"

namespace skybolt {

float ResizeSpriteRenderer::CanvasScaleFactor(rt::Vec2 screenPixels, rt::Vec2 referenceResolution,
                                              float match) {
  // Guards the two divisions below. The 0 makes FittedScale's result 0 as well, which UpdateScale
  // does not apply.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 0;
  float a = screenPixels.x / referenceResolution.x;
  float b = screenPixels.y / referenceResolution.y;
  // Screen 1600x1200 on reference 800x400 gives ratios 2 and 3, so a match of 0.5 yields 2.5.
  return a + (b - a) * rt::Clamp01(match);
}

float ResizeSpriteRenderer::FittedScale(const Inputs& in) {
  float f = CanvasScaleFactor(in.screenPixels, in.referenceResolution, in.match);
  if (in.cameraPixelHeight <= 0 || in.spritePixelsPerUnit <= 0) return 0;
  // Canvas units become pixels, then a share of the camera's height, then world units;
  // orthographicSize is half the visible height, hence the 2. With f = 2, 90 units, a 1080 pixel
  // camera and size 6, h is 180 / 1080 * 12 = 2.
  float h = f * in.pixelHeightOnCanvas / in.cameraPixelHeight * (2 * in.orthographicSize);
  // The sprite's unscaled world height: 50 pixels at 100 per unit is 0.5, so an h of 2 needs scale
  // 4.
  float s = in.spritePixelHeight / in.spritePixelsPerUnit;
  if (s <= 0) return 0;
  return h / s;
}

void ResizeSpriteRenderer::Start() { _sprite = GetComponent<rt::SpriteRenderer>(); }

void ResizeSpriteRenderer::Update() { UpdateScale(); }

void ResizeSpriteRenderer::UpdateScale() {
  rt::CanvasScaler* canvas = matchCanvas.Get();
  rt::Camera* camera = cameraMain.Get();
  rt::SpriteRenderer* sprite = _sprite.Get();
  if (!canvas || !camera || !sprite || !sprite->sprite) return;
  Inputs in;
  // The game's pixels are the logical screen's, the same the camera and canvas use.
  in.screenPixels = {static_cast<float>(rt::Screen::width), static_cast<float>(rt::Screen::height)};
  in.referenceResolution = canvas->referenceResolution;
  in.match = canvas->matchWidthOrHeight;
  in.pixelHeightOnCanvas = pixelHeightOnCanvas;
  in.cameraPixelHeight = camera->pixelRect().height;
  in.orthographicSize = camera->orthographicSize;
  in.spritePixelHeight = sprite->sprite.rect().height;
  in.spritePixelsPerUnit = sprite->sprite.pixelsPerUnit();
  // A degenerate setup keeps the last good scale rather than collapsing the sprite.
  if (float k = FittedScale(in); k > 0) transform().SetLocalScale({k, k, k});
}

void ResizeSpriteRenderer::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("matchCanvas", matchCanvas);
  f.Field("cameraMain", cameraMain);
  f.Field("pixelHeightOnCanvas", pixelHeightOnCanvas);
  f.Field("_sprite", _sprite);
}

}  // namespace skybolt
