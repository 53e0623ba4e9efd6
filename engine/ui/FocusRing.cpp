#include "engine/ui/FocusRing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/RenderContext.h"

namespace rt {

namespace {

constexpr int kCornerSteps = 10;  // segments per rounded corner
constexpr float kGap = 10;        // logical pixels between the button and the gold band

struct Outline {
  Rect rect;
  float radius;
  // A point of the outline pushed `offset` outwards; `i` runs clockwise from
  // the top-left corner, kCornerSteps + 1 points a corner.
  Vec2 Point(int i, float offset) const {
    const int corner = i / (kCornerSteps + 1), step = i % (kCornerSteps + 1);
    const Vec2 centres[4] = {{rect.x + radius, rect.y + radius},
                             {rect.x + rect.width - radius, rect.y + radius},
                             {rect.x + rect.width - radius, rect.y + rect.height - radius},
                             {rect.x + radius, rect.y + rect.height - radius}};
    // Screen y points down: the top-left corner spans 180 to 270 degrees.
    const float angle = (180.0f + 90.0f * (corner + static_cast<float>(step) / kCornerSteps)) * kDeg2Rad;
    const float r = radius + offset;
    return {centres[corner].x + r * std::cos(angle), centres[corner].y + r * std::sin(angle)};
  }
  static constexpr int kPoints = 4 * (kCornerSteps + 1);
};

// The band between two offsets of the outline, shaded from `inner` to `outer`.
void Band(RenderContext& context, const Outline& outline, float from, float to, Color inner, Color outer,
          std::vector<SDL_Vertex>& out) {
  const SDL_Color ci = RenderContext::ToSdl(inner), co = RenderContext::ToSdl(outer);
  for (int i = 0; i < Outline::kPoints; ++i) {
    const int j = (i + 1) % Outline::kPoints;
    const SDL_FPoint a = context.ToPixels(outline.Point(i, from)), b = context.ToPixels(outline.Point(i, to));
    const SDL_FPoint c = context.ToPixels(outline.Point(j, to)), d = context.ToPixels(outline.Point(j, from));
    for (const auto& [p, col] : {std::pair{a, ci}, {b, co}, {c, co}, {a, ci}, {c, co}, {d, ci}})
      out.push_back({p, col, {0, 0}});
  }
}

}  // namespace

void DrawFocusRing(RenderContext& context, Rect around, float radius) {
  const float shorter = std::min(around.width, around.height);
  const Outline outline{around, std::clamp(radius, 4.0f, shorter / 2)};
  const Color gold{1.0f, 0.81f, 0.29f, 1}, light{1.0f, 0.95f, 0.69f, 1}, ink{0.03f, 0.07f, 0.16f, 0.9f};
  std::vector<SDL_Vertex> v;
  v.reserve(4 * 6 * Outline::kPoints);
  Band(context, outline, kGap + 9, kGap + 26, {gold.r, gold.g, gold.b, 0.45f}, {gold.r, gold.g, gold.b, 0},
       v);
  Band(context, outline, kGap - 3, kGap + 10, ink, ink, v);
  Band(context, outline, kGap, kGap + 7, gold, light, v);
  context.Geometry(nullptr, v);
}

}  // namespace rt
