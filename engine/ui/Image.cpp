#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/data/Fields.h"
#include "engine/render/RenderContext.h"

namespace rt {

namespace {
const char* const kImageTypeNames[] = {"Simple", "Filled"};
const char* const kFillMethodNames[] = {"Horizontal", "Vertical", "Radial360"};
const char* const kArtFitNames[] = {"Stretch", "Tile", "ExtendEdges"};

// Floor rather than truncation, so a negative offset wraps too: -0.25 gives 0.75.
float Fraction(float v) { return v - std::floor(v); }

// The point where a ray from the centre, `degrees` clockwise from straight up,
// leaves the rectangle.
Vec2 EdgePoint(Rect r, float degrees) {
  float rad = degrees * kDeg2Rad;
  Vec2 d{std::sin(rad), -std::cos(rad)};
  Vec2 half = r.size() / 2;
  // The side reached first limits the ray. In a 100x50 rectangle, 45 degrees gives t of about
  // 35.4, which ends 25 right and 25 up, on the top edge.
  float t = 1.0f / std::max(std::fabs(d.x) / half.x, std::fabs(d.y) / half.y);
  return r.center() + d * t;
}
}  // namespace

std::span<const char* const> EnumNames(ImageType) { return kImageTypeNames; }
std::span<const char* const> EnumNames(FillMethod) { return kFillMethodNames; }
std::span<const char* const> EnumNames(ArtFit) { return kArtFitNames; }

void Image::DrawGraphic(RenderContext& context, Color tint) {
  Rect dst;
  float angle = 0;
  if (!ScreenPlacement(dst, angle) || dst.width < 0.5f || dst.height < 0.5f) return;
  Color c = Multiply(color, tint);
  if (c.a <= 0) return;
  if (!sprite) {
    context.FillRect(dst, c, angle);
    return;
  }
  dst = ArtRect(dst);
  bool filled = type == ImageType::Filled && fillAmount_ < 1;
  if (filled && fillAmount_ <= 0) return;
  float artHeight = filled || std::fabs(angle) >= 0.01f ? dst.height : FittedArtHeight(dst);
  if (artHeight != dst.height && artFit == ArtFit::ExtendEdges)
    return DrawExtendedEdges(context, dst, artHeight, c);
  float tileHeight = artHeight;
  bool scrolled = tileHeight != dst.height || material_.mainTextureOffset != Vec2{};
  // Scrolling and filling cut the art into pieces, which only line up unrotated.
  if (std::fabs(angle) >= 0.01f || (!filled && !scrolled)) {
    context.DrawSprite(*sprite.asset(), dst, c, angle);
  } else if (filled && fillMethod == FillMethod::Radial360) {
    DrawFilledRadial(context, dst, c);
  } else if (filled) {
    DrawFilledSides(context, dst, c);
  } else {
    DrawScrolled(context, dst, tileHeight, c);
  }
}

Rect Image::ArtRect(Rect dst) const {
  if (!preserveAspect) return dst;
  Rect art = sprite.rect();
  float s = std::min(dst.width / art.width, dst.height / art.height);
  Vec2 center = dst.center();
  return {center.x - art.width * s / 2, center.y - art.height * s / 2, art.width * s, art.height * s};
}

void Image::PrepareGraphic(RenderContext& context) {
  Rect dst;
  float angle = 0;
  if (!sprite || !ScreenPlacement(dst, angle) || dst.width < 0.5f || dst.height < 0.5f) return;
  Rect art = ArtRect(dst);
  // The size the draw will ask for: one tile, or the art between its extended edges.
  float artHeight = FittedArtHeight(art);
  if (artHeight != art.height)
    art = {art.x, artFit == ArtFit::Tile ? art.y : art.y + (art.height - artHeight) / 2, art.width,
           artHeight};
  context.PrepareSprite(*sprite.asset(), art);
}

float Image::FittedArtHeight(Rect dst) const {
  if (artFit == ArtFit::Stretch || preserveAspect || !sprite) return dst.height;
  Rect art = sprite.rect();
  if (art.width <= 0 || art.height <= 0) return dst.height;
  // Within a pixel of the art's shape it is the art's shape: drawn as before.
  float heightAtWidth = dst.width * art.height / art.width;
  return std::fabs(heightAtWidth - dst.height) < 1 ? dst.height : heightAtWidth;
}

void Image::DrawExtendedEdges(RenderContext& context, Rect dst, float artHeight, Color tint) {
  Rect art{dst.x, dst.y + (dst.height - artHeight) / 2, dst.width, artHeight};
  SDL_Rect px = context.ToPixels(art);
  SDL_Texture* texture = context.cache().Sprite(*sprite.asset(), px.w, px.h);
  if (!texture || px.h <= 0) return;
  context.Copy(texture, nullptr, px, tint);
  // The edge rows meet the art exactly, whatever the rounding.
  SDL_Rect whole = context.ToPixels(dst);
  SDL_Rect above{px.x, whole.y, px.w, px.y - whole.y};
  SDL_Rect below{px.x, px.y + px.h, px.w, whole.y + whole.h - (px.y + px.h)};
  SDL_Rect topRow{0, 0, px.w, 1}, bottomRow{0, px.h - 1, px.w, 1};
  if (above.h > 0) context.Copy(texture, &topRow, above, tint);
  if (below.h > 0) context.Copy(texture, &bottomRow, below, tint);
}

// Only a plain colour: whether art is opaque is known once it is rasterised.
bool Image::CoversOpaquely(const Rect& screen) const {
  Rect dst;
  float angle = 0;
  // A turned rectangle is refused because the edge test below only holds for upright ones.
  if (sprite || color.a < 1 || !ScreenPlacement(dst, angle) || std::fabs(angle) >= 0.01f) return false;
  return dst.x <= screen.x && dst.y <= screen.y && dst.x + dst.width >= screen.x + screen.width &&
         dst.y + dst.height >= screen.y + screen.height;
}

void Image::DrawScrolled(RenderContext& context, Rect dst, float tileHeight, Color tint) {
  SDL_Rect px = context.ToPixels(dst);
  // One tile is the whole rectangle unless the art repeats (ArtFit::Tile).
  const int th = tileHeight == dst.height
                     ? px.h
                     : std::max(1, static_cast<int>(std::lround(tileHeight * context.letterbox().scale())));
  SDL_Texture* texture = context.cache().Sprite(*sprite.asset(), px.w, th);
  if (!texture) return;
  // Screen row r shows art row (r - offset.y) wrapped; column c shows (c + offset.x).
  // Tiles are counted from the bottom edge, so the bottom tile sits where the art
  // would sit alone.
  int sy = static_cast<int>(std::lround(Fraction(material_.mainTextureOffset.y) * th)) % th;
  sy = (sy + px.h % th) % th;
  int sx = static_cast<int>(std::lround(Fraction(material_.mainTextureOffset.x) * px.w)) % px.w;
  struct Span {
    int src, dst, len;
  };
  Span cols[2] = {{sx, 0, px.w - sx}, {0, px.w - sx, sx}};
  for (int y = 0; y < px.h;) {
    // Art row at screen row y: (y - sy) wrapped into the tile.
    int from = ((y - sy) % th + th) % th;
    Span row{from, y, std::min(th - from, px.h - y)};
    y += row.len;
    for (const Span& col : cols) {
      if (col.len <= 0) continue;
      SDL_Rect src{col.src, row.src, col.len, row.len};
      SDL_Rect out{px.x + col.dst, px.y + row.dst, col.len, row.len};
      context.Copy(texture, &src, out, tint);
    }
  }
}

void Image::DrawFilledSides(RenderContext& context, Rect dst, Color tint) {
  SDL_Rect px = context.ToPixels(dst);
  SDL_Texture* texture = context.cache().Sprite(*sprite.asset(), px.w, px.h);
  if (!texture) return;
  SDL_Rect src{0, 0, px.w, px.h};
  if (fillMethod == FillMethod::Horizontal) {
    // A fill of 0.3 over 200 pixels keeps 60 columns, starting at 0, or at 140 when the origin is
    // 1.
    src.w = static_cast<int>(std::lround(fillAmount_ * px.w));
    if (fillOrigin == 1) src.x = px.w - src.w;
  } else {
    src.h = static_cast<int>(std::lround(fillAmount_ * px.h));
    if (fillOrigin != 1) src.y = px.h - src.h;  // from the bottom
  }
  if (src.w <= 0 || src.h <= 0) return;
  // The same offset applies to source and target, so the fill uncovers the art in place instead of
  // squeezing it.
  SDL_Rect out{px.x + src.x, px.y + src.y, src.w, src.h};
  context.Copy(texture, &src, out, tint);
}

void Image::DrawFilledRadial(RenderContext& context, Rect dst, Color tint) {
  SDL_Rect px = context.ToPixels(dst);
  SDL_Texture* texture = context.cache().Sprite(*sprite.asset(), px.w, px.h);
  if (!texture) return;
  Rect r{float(px.x), float(px.y), float(px.w), float(px.h)};
  static constexpr float kOriginAngle[] = {180, 90, 0, 270};  // bottom, right, top, left
  float start = kOriginAngle[std::clamp(fillOrigin, 0, 3)];
  float sweep = 360 * fillAmount_;
  // Either direction yields an ascending range. From the bottom (180), a quarter fill covers 180
  // to 270 clockwise and 90 to 180 otherwise.
  float from = fillClockwise ? start : start - sweep;
  float to = from + sweep;
  // Corners are where the fan must bend; their angles clockwise from up.
  float corner = std::atan2(r.width / 2, r.height / 2) * kRad2Deg;
  // A square gives 45, 135, 225 and 315.
  float corners[4] = {corner, 180 - corner, 180 + corner, 360 - corner};
  static std::vector<float> angles;
  angles.assign(1, from);
  // The range can start below 0 or run past 360, so corners are tried in every turn it touches.
  // For -90 to 0 the base is -360, and the corner at 315 of a square is found as -45.
  for (float base = std::floor(from / 360) * 360; base < to; base += 360)
    for (float c : corners)
      if (base + c > from && base + c < to) angles.push_back(base + c);
  // The added corners all lie strictly between the two ends, so from stays first and to can be
  // appended last.
  std::sort(angles.begin(), angles.end());
  angles.push_back(to);

  SDL_Color c = RenderContext::ToSdl(tint);
  auto vertex = [&](Vec2 p) {
    // Texture coordinates follow the position within the full rectangle, so the art stays still as
    // the sweep grows.
    return SDL_Vertex{{p.x, p.y}, c, {(p.x - r.x) / r.width, (p.y - r.y) / r.height}};
  };
  static std::vector<SDL_Vertex> v;  // scratch, reused by every radial fill
  v.clear();
  SDL_Vertex center = vertex(r.center());
  // Each neighbouring pair of angles makes one triangle with the centre.
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    v.push_back(center);
    v.push_back(vertex(EdgePoint(r, angles[i])));
    v.push_back(vertex(EdgePoint(r, angles[i + 1])));
  }
  context.Geometry(texture, v);
}

void Image::Reflect(Fields& f) {
  Graphic::Reflect(f);
  f.Field("sprite", sprite);
  f.Field("imageType", type);  // "type" names the component in data
  f.Field("fillMethod", fillMethod);
  f.Field("fillOrigin", fillOrigin);
  f.Field("fillClockwise", fillClockwise);
  f.Field("preserveAspect", preserveAspect);
  f.Field("artFit", artFit);
  f.Property<float>(
      "fillAmount", [this] { return fillAmount_; }, [this](const float& v) { SetFillAmount(v); });
  f.Property<Vec2>(
      "textureOffset", [this] { return material_.mainTextureOffset; },
      [this](const Vec2& v) { material_.mainTextureOffset = v; });
}

}  // namespace rt
