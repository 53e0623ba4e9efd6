/*
 * Draws a string from cached textures placed inside the widget's rectangle, with an optional
 * shadow and outline beneath the letters. One size calculation turns canvas units into pixels both
 * for preparing textures ahead and for drawing them, so the two passes ask the cache for the same
 * renderings. The font file's path is remembered between calls and rebuilt when the family or
 * style differs.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/AssetsFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "engine/render/RenderContext.h"

namespace rt {

namespace {
// In the order of TextAnchor, whose values also encode the place: value / 3 is the row and value %
// 3 the column, so LowerCenter (7) gives row 2, column 1. Reordering either breaks the alignment
// arithmetic below.
const char* const kAnchorNames[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                    "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
const char* const kStyleNames[] = {"Normal", "Bold"};

// The shipped families (assets/fonts/README.md), the body family first.
struct Family {
  const char* name;
  const char* normal;
  const char* bold;
};
constexpr Family kFamilies[] = {{"OpenSans", "OpenSans-Regular.ttf", "OpenSans-Bold.ttf"},
                                {"LeagueSpartan", "LeagueSpartan-Bold.otf", "LeagueSpartan-ExtraBold.otf"}};

const Family& FamilyNamed(const std::string& name) {
  for (const Family& f : kFamilies)
    if (name == f.name) return f;
  // An empty name falls back silently; an unknown one is logged first.
  if (!name.empty()) Warn("no font family \"{}\" in assets/fonts; using {}", name, kFamilies[0].name);
  return kFamilies[0];
}

// Canvas units to whole pixels, at least one when there is any.
int Pixels(float units, float pixelsPerUnit) {
  if (units == 0) return 0;
  const int px = static_cast<int>(std::lround(units * pixelsPerUnit));
  // A thin outline or small shadow survives downscaling: 1 unit at 0.3 pixels per unit rounds to 0
  // but yields 1, and -1 unit yields -1.
  return px != 0 ? px : (units > 0 ? 1 : -1);
}
}  // namespace

std::span<const char* const> EnumNames(TextAnchor) { return kAnchorNames; }
std::span<const char* const> EnumNames(FontStyle) { return kStyleNames; }

const std::string& Text::FontFile() const {
  // The key is the requested name, not the family it resolved to, so an unknown name warns when
  // the path is built, not on every frame.
  if (!fontFile_.empty() && fileFont_ == font && fileStyle_ == fontStyle) return fontFile_;
  const Family& family = FamilyNamed(font);
  fontFile_ = (AssetsFolder::Path() / "fonts" / (fontStyle == FontStyle::Bold ? family.bold : family.normal))
                  .string();
  fileFont_ = font;
  fileStyle_ = fontStyle;
  return fontFile_;
}

bool Text::DrawnSizes(RenderContext& context, Sizes& sizes, float& angle) const {
  Rect dst;
  if (!ScreenPlacement(dst, angle)) return false;
  sizes.pixelsPerUnit = std::fabs(transform().lossyScale().y) * context.letterbox().scale();
  sizes.pixelSize = static_cast<int>(std::lround(fontSize * sizes.pixelsPerUnit));
  sizes.box = context.ToPixels(dst);
  sizes.column = static_cast<int>(alignment) % 3;
  sizes.wrap = sizes.box.w > 0 ? sizes.box.w : 0;
  sizes.outline = std::max(0, Pixels(outlineWidth, sizes.pixelsPerUnit));
  return true;
}

void Text::PrepareGraphic(RenderContext& context) {
  Sizes s{};
  float angle = 0;
  if (text.empty() || !DrawnSizes(context, s, angle)) return;
  TextureCache& cache = context.cache();
  cache.PrepareText(InstanceId(), text, FontFile(), s.pixelSize, s.wrap, s.column);
  // The outlined shape is a separate texture, requested in addition to the plain letters.
  if (s.outline > 0)
    cache.PrepareText(InstanceId(), text, FontFile(), s.pixelSize, s.wrap, s.column, s.outline);
}

void Text::DrawGraphic(RenderContext& context, Color tint) {
  if (text.empty()) return;
  Sizes s{};
  float angle = 0;
  if (!DrawnSizes(context, s, angle)) return;
  Color c = Multiply(color, tint);
  if (c.a <= 0) return;
  const float pixelsPerUnit = s.pixelsPerUnit;
  const SDL_Rect box = s.box;
  const int column = s.column, row = static_cast<int>(alignment) / 3, wrap = s.wrap, pixelSize = s.pixelSize;
  TextureCache& cache = context.cache();
  TextTexture t = cache.Text(InstanceId(), text, FontFile(), pixelSize, wrap, column);
  if (!t.texture) return;
  int x = box.x + (column == 0 ? 0 : column == 1 ? (box.w - t.width) / 2 : box.w - t.width);
  // Text taller than its box spills out according to its row: 60 pixels in a 40-pixel box start 10
  // above it when centred, 20 above when lower.
  int y = box.y + (row == 0 ? 0 : row == 1 ? (box.h - t.height) / 2 : box.h - t.height);

  // Under the letters: the shadow (the outline's shape when there is one), then the outline.
  const int outline = s.outline;
  // Without an outline the shadow is cast by the plain letters.
  TextTexture edge = t;
  SDL_Rect edgeAt{x, y, t.width, t.height};
  if (outline > 0) {
    edge = cache.Text(InstanceId(), text, FontFile(), pixelSize, wrap, column, outline);
    edgeAt = {x - outline, y - outline, edge.width, edge.height};
  }
  const int sx = Pixels(shadowOffset.x, pixelsPerUnit), sy = Pixels(shadowOffset.y, pixelsPerUnit);
  if (edge.texture && (sx != 0 || sy != 0) && shadowColor.a > 0) {
    // Scaled by the text's final alpha, so the shadow fades along with the letters.
    const Color shade{shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * c.a};
    context.Copy(edge.texture, nullptr, {edgeAt.x + sx, edgeAt.y + sy, edgeAt.w, edgeAt.h}, shade, angle);
  }
  if (outline > 0 && edge.texture)
    context.Copy(edge.texture, nullptr, edgeAt, Multiply(outlineColor, {tint.r, tint.g, tint.b, c.a}), angle);
  context.Copy(t.texture, nullptr, SDL_Rect{x, y, t.width, t.height}, c, angle);
}

void Text::Reflect(Fields& f) {
  Graphic::Reflect(f);
  f.Field("text", text);
  f.Field("fontSize", fontSize);
  f.Field("fontStyle", fontStyle);
  f.Field("alignment", alignment);
  f.Field("font", font);
  f.Field("outlineWidth", outlineWidth);
  f.Field("outlineColor", outlineColor);
  f.Field("shadowOffset", shadowOffset);
  f.Field("shadowColor", shadowColor);
}

}  // namespace rt
