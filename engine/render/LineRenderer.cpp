/*
 * Turns a list of points into one batch of triangles per line. Draw maps the points through the
 * camera to logical pixels, widens segments into quads along their normals, and hands the
 * triangles to RenderContext::Geometry in window pixels. The setters only edit the stored points,
 * so a change shows at the next Draw.
 */
#include "engine/render/LineRenderer.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"

namespace rt {

void LineRenderer::SetPositionCount(int count) { positions_.resize(count < 0 ? 0 : count); }

void LineRenderer::SetPosition(int index, Vec3 position) {
  if (index < 0) return;
  // A gap before the index is filled with Vec3{}, the value GetPosition gives out of range.
  if (index >= positionCount()) positions_.resize(index + 1);
  positions_[index] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions_[index] : Vec3{};
}

void LineRenderer::Draw(RenderContext& context, const Camera& camera) {
  if (positions_.size() < 2) return;
  // Scratch buffers kept between frames: the beam is redrawn every frame.
  static std::vector<Vec2> screen;
  static std::vector<SDL_Vertex> v;
  screen.clear();
  v.clear();
  for (Vec3 p : positions_) {
    Vec3 world = useWorldSpace ? p : transform().TransformPoint(p);
    Vec3 s = camera.WorldToScreenPoint(world);
    screen.push_back({s.x, s.y});
  }
  float ppu = camera.PixelsPerUnit();
  // At least 1, as fewer than two points returned above. Fractions follow the point index, not
  // distance: of three points, the middle one is at 0.5 however uneven the segments.
  const float last = static_cast<float>(screen.size() - 1);
  for (size_t i = 0; i + 1 < screen.size(); ++i) {
    Vec2 a = screen[i], b = screen[i + 1];
    Vec2 dir = (b - a).Normalized();
    // Without a direction there is no normal to widen along.
    if (dir == Vec2{}) continue;
    Vec2 normal{-dir.y, dir.x};
    float ta = i / last, tb = (i + 1) / last;
    // Half the width goes to each side: 0.1 units at 192 pixels per unit is 9.6 pixels each way.
    Vec2 na = normal * (Lerp(startWidth, endWidth, ta) * ppu / 2);
    Vec2 nb = normal * (Lerp(startWidth, endWidth, tb) * ppu / 2);
    auto colorAt = [&](float t) {
      return RenderContext::ToSdl({Lerp(startColor.r, endColor.r, t), Lerp(startColor.g, endColor.g, t),
                                   Lerp(startColor.b, endColor.b, t), Lerp(startColor.a, endColor.a, t)});
    };
    SDL_Color ca = colorAt(ta), cb = colorAt(tb);
    SDL_Vertex q[4] = {{context.ToPixels(a + na), ca, {0, 0}},
                       {context.ToPixels(a - na), ca, {0, 0}},
                       {context.ToPixels(b - nb), cb, {0, 0}},
                       {context.ToPixels(b + nb), cb, {0, 0}}};
    for (int k : {0, 1, 2, 0, 2, 3}) v.push_back(q[k]);
  }
  context.Geometry(nullptr, v);
}

void LineRenderer::Reflect(Fields& f) {
  Renderer::Reflect(f);
  f.Field("startWidth", startWidth);
  f.Field("endWidth", endWidth);
  f.Field("startColor", startColor);
  f.Field("endColor", endColor);
  f.Field("useWorldSpace", useWorldSpace);
  f.Field("positions", positions_);
}

}  // namespace rt
