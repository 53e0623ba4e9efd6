/*
 * Works out where a sprite lands on screen from its object's transform and the camera, then passes
 * it to the render context. Prepare and Draw share ScreenRect, so both ask for the same rectangle
 * and flips while transform and camera stay put. A flash is just a start time and a length, and
 * its strength is computed from the clock at each draw.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"

namespace rt {

Vec2 SpriteRenderer::WorldSize() const { return WorldSizeAt(transform().lossyScale()); }

Vec2 SpriteRenderer::WorldSizeAt(Vec3 scale) const {
  Vec2 size = sprite.worldSize();
  return {size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)};
}

// At 0.12 seconds, a flash fades out by 0.12 and further calls are ignored until 0.24, which
// leaves a dark gap as long as the flash.
void SpriteRenderer::Flash(float seconds) {
  // Under steady fire (a laser hits every step) it blinks rather than stays white.
  if (flashLength_ > 0 && Time::unscaledTime - flashStart_ < 2 * flashLength_) return;
  flashStart_ = Time::unscaledTime;
  flashLength_ = seconds;
}

float SpriteRenderer::FlashStrength() const {
  if (flashLength_ <= 0) return 0;
  const double elapsed = Time::unscaledTime - flashStart_;
  // Fades linearly: 0.03 seconds into a 0.12 flash gives 0.75.
  return elapsed < 0 || elapsed >= flashLength_ ? 0 : 1 - static_cast<float>(elapsed / flashLength_);
}

bool SpriteRenderer::ScreenRect(const Camera& camera, Rect& dst, bool& drawnFlipX, bool& drawnFlipY) const {
  const Vec3 scale = transform().lossyScale();
  Vec2 size = WorldSizeAt(scale) * camera.PixelsPerUnit();
  if (size.x < 0.5f || size.y < 0.5f) return false;
  Vec3 center = camera.WorldToScreenPoint(transform().position());
  dst = {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
  // A mirrored scale draws as a flip, like the flags.
  drawnFlipX = flipX != (scale.x < 0);
  // A flag and a negative scale cancel out: flipY with scale.y = -2 draws unflipped.
  drawnFlipY = flipY != (scale.y < 0);
  return true;
}

void SpriteRenderer::Prepare(RenderContext& context, const Camera& camera) {
  Rect dst;
  bool fx = false, fy = false;
  // Alpha is not tested here, so a fully transparent sprite is prepared too, though Draw skips it.
  if (sprite && ScreenRect(camera, dst, fx, fy)) context.PrepareSprite(*sprite.asset(), dst, fx, fy);
}

void SpriteRenderer::Draw(RenderContext& context, const Camera& camera) {
  if (!sprite || color.a <= 0) return;
  Rect dst;
  bool fx = false, fy = false;
  if (!ScreenRect(camera, dst, fx, fy)) return;
  // The world is y-up and the screen y-down, so a counter-clockwise turn is a
  // negative screen angle.
  float angle = -transform().eulerAngles().z;
  context.DrawSprite(*sprite.asset(), dst, color, angle, fx, fy);
  if (const float flash = FlashStrength(); flash > 0)
    context.DrawSpriteFlash(*sprite.asset(), dst, flash * 0.85f * color.a, angle, fx, fy);
}

void SpriteRenderer::Reflect(Fields& f) {
  Renderer::Reflect(f);
  f.Field("sprite", sprite);
  f.Field("color", color);
  f.Field("flipX", flipX);
  f.Field("flipY", flipY);
}

}  // namespace rt
