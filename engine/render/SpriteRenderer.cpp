#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"

namespace rt {

Vec2 SpriteRenderer::WorldSize() const {
  Vec3 s = transform().lossyScale();
  Vec2 size = sprite.worldSize();
  return {size.x * std::fabs(s.x), size.y * std::fabs(s.y)};
}

bool SpriteRenderer::ScreenRect(const Camera& camera, Rect& dst, bool& drawnFlipX, bool& drawnFlipY) const {
  Vec3 scale = transform().lossyScale();
  Vec2 size = WorldSize() * camera.PixelsPerUnit();
  if (size.x < 0.5f || size.y < 0.5f) return false;
  Vec3 center = camera.WorldToScreenPoint(transform().position());
  dst = {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
  // A mirrored scale draws as a flip, like the flags.
  drawnFlipX = flipX != (scale.x < 0);
  drawnFlipY = flipY != (scale.y < 0);
  return true;
}

void SpriteRenderer::Prepare(RenderContext& context, const Camera& camera) {
  Rect dst;
  bool fx = false, fy = false;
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
}

void SpriteRenderer::Reflect(Fields& f) {
  Renderer::Reflect(f);
  f.Field("sprite", sprite);
  f.Field("color", color);
  f.Field("flipX", flipX);
  f.Field("flipY", flipY);
}

}  // namespace rt
