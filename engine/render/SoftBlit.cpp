#include "engine/render/SoftBlit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/SoftBlitRows.h"

namespace rt {

using blend::Tint;

PixelTarget PixelTarget::Of(SDL_Surface* surface) {
  PixelTarget t;
  if (!surface || !surface->pixels || surface->format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface)) return t;
  const Uint32 f = surface->format->format;
  if (f != SDL_PIXELFORMAT_XRGB8888 && f != SDL_PIXELFORMAT_ARGB8888 && f != SDL_PIXELFORMAT_XBGR8888 &&
      f != SDL_PIXELFORMAT_ABGR8888)
    return t;
  t.pixels = static_cast<uint32_t*>(surface->pixels);
  t.pitch = surface->pitch / 4;
  t.width = surface->w;
  t.height = surface->h;
  t.alpha = surface->format->Amask != 0;
  t.bgr = f == SDL_PIXELFORMAT_XBGR8888 || f == SDL_PIXELFORMAT_ABGR8888;
  return t;
}

uint32_t PixelTarget::Opaque(SDL_Color c) const {
  const uint32_t lo = bgr ? c.r : c.b, hi = bgr ? c.b : c.r;
  return (alpha ? 0xFF000000u : 0u) | (hi << 16) | (uint32_t{c.g} << 8) | lo;
}

namespace softblit {

namespace {

// Pixels of `rect` inside `clip` (empty when they do not meet).
SDL_Rect Within(const SDL_Rect& rect, const SDL_Rect& clip) {
  SDL_Rect out{};
  if (!SDL_IntersectRect(&rect, &clip, &out)) return {0, 0, 0, 0};
  return out;
}

enum class Kind : uint8_t { Copy, Modulate, OverShift, Tinted, Fade, Unsupported };

// One kind of copy's row loop, for plain rows and for a span image's runs
// (SpanImage::Blit).
template <Kind kKind>
struct RowCopy {
  const Tint& tint;
  bool srcAlpha;
  uint32_t destAlpha;

  void Row(const uint32_t* s, uint32_t* d, int n) const {
    if constexpr (kKind == Kind::Copy) rows::Copy(s, d, n, destAlpha);
    if constexpr (kKind == Kind::Modulate) rows::Modulate(s, d, n, tint, destAlpha);
    if constexpr (kKind == Kind::OverShift) rows::OverShift(s, d, n);
    if constexpr (kKind == Kind::Tinted) rows::Tinted(s, d, n, srcAlpha, tint, destAlpha);
    if constexpr (kKind == Kind::Fade) rows::Fade<false>(s, d, n, tint.alpha, destAlpha);
  }
  // Whether the pixel comes out the same over anything, and as what: a run
  // of it is then a fill. An opaque pixel hides what is under it, except in a
  // fade, whose rounding keeps some of it.
  bool Covers(uint32_t s, uint32_t& out) const {
    if constexpr (kKind == Kind::Copy) {
      out = s | destAlpha;
      return true;
    } else if constexpr (kKind == Kind::Modulate) {
      out = blend::ModulatedPixel(s, tint, destAlpha);
      return true;
    } else if constexpr (kKind == Kind::OverShift) {
      out = s;
      return s >> 24 == 255;
    } else if constexpr (kKind == Kind::Tinted) {
      const uint32_t a = srcAlpha ? blend::Modulate(s >> 24, tint.alpha) : tint.alpha;
      out = blend::TintedPixel(s, srcAlpha, tint, 0, destAlpha);
      return a == 255;
    } else {
      return false;
    }
  }
};

// Calls draw(copy) with the row loop of `kind`, chosen once for a whole copy.
template <class Draw>
void WithRowCopy(Kind kind, const Tint& tint, bool srcAlpha, uint32_t destAlpha, const Draw& draw) {
  switch (kind) {
    case Kind::Copy:
      return draw(RowCopy<Kind::Copy>{tint, srcAlpha, destAlpha});
    case Kind::Modulate:
      return draw(RowCopy<Kind::Modulate>{tint, srcAlpha, destAlpha});
    case Kind::OverShift:
      return draw(RowCopy<Kind::OverShift>{tint, srcAlpha, destAlpha});
    case Kind::Tinted:
      return draw(RowCopy<Kind::Tinted>{tint, srcAlpha, destAlpha});
    case Kind::Fade:
      return draw(RowCopy<Kind::Fade>{tint, srcAlpha, destAlpha});
    case Kind::Unsupported:
      return;
  }
}

// The loop SDL's blitter picked for this combination of art, tint and blending.
Kind KindFor(const SoftTexture& texture, const Tint& tint, bool blend) {
  const bool colours = tint.Colours(), faded = tint.alpha != 255;
  if (!blend) {
    if (texture.alpha || faded) return Kind::Unsupported;
    return colours ? Kind::Modulate : Kind::Copy;
  }
  if (texture.alpha) return colours || faded ? Kind::Tinted : Kind::OverShift;
  if (colours) return Kind::Tinted;
  return faded ? Kind::Fade : Kind::Unsupported;
}

// Narrows [first, last] to the steps i at which (start + step * i) >> 16 lies
// in [0, size): a linear coordinate crosses the art in one stretch.
void NarrowToInside(int start, int step, unsigned size, int& first, int& last) {
  const int64_t low = 0, high = (int64_t{size} << 16) - 1;
  if (step == 0) {
    if (start < low || start > high) last = first - 1;
    return;
  }
  // floor and ceil of a / b for b != 0.
  const auto floorDiv = [](int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); };
  const auto ceilDiv = [&](int64_t a, int64_t b) { return -floorDiv(-a, b); };
  int64_t from = 0, to = 0;
  if (step > 0) {
    from = ceilDiv(low - start, step);
    to = floorDiv(high - start, step);
  } else {
    from = ceilDiv(high - start, step);
    to = floorDiv(low - start, step);
  }
  first = static_cast<int>(std::max<int64_t>(first, from));
  last = static_cast<int>(std::min<int64_t>(last, to));
}

}  // namespace

blend::Tint TintFor(const SoftTexture& texture, SDL_Color c) {
  return texture.bgr ? Tint{c.r, c.g, c.b, c.a} : Tint{c.b, c.g, c.r, c.a};
}

void Clear(const PixelTarget& target, SDL_Color color, int fromRow, int toRow) {
  const uint32_t pixel = target.Opaque(color);
  for (int y = std::max(fromRow, 0); y < std::min(toRow, target.height); ++y)
    std::fill_n(target.Row(y), target.width, pixel);
}

void FillOpaque(const PixelTarget& target, const SDL_Rect& clip, const SDL_Rect& rect, SDL_Color color) {
  const SDL_Rect r = Within(rect, clip);
  const uint32_t pixel = target.Opaque(color);
  for (int y = r.y; y < r.y + r.h; ++y) std::fill_n(target.Row(y) + r.x, r.w, pixel);
}

void FillTranslucent(const PixelTarget& target, const SDL_Rect& clip, const SDL_Rect& rect, SDL_Color color) {
  const SDL_Rect r = Within(rect, clip);
  const uint32_t pixel = target.Opaque(color) & 0xFFFFFF;
  const uint32_t destAlpha = target.alpha ? 0xFF000000 : 0;
  for (int y = r.y; y < r.y + r.h; ++y)
    rows::Fade<true>(&pixel, target.Row(y) + r.x, r.w, color.a, destAlpha);
}

bool Copy(const PixelTarget& target, const SDL_Rect& clip, const SoftTexture& texture, const SDL_Rect& src,
          int x, int y, const Tint& tint, bool blend) {
  const Kind kind = KindFor(texture, tint, blend);
  if (kind == Kind::Unsupported || texture.bgr != target.bgr) return false;
  // The source within the texture, then the destination within the clip.
  int sx = src.x, sy = src.y, w = src.w, h = src.h;
  if (sx < 0) {
    w += sx;
    x -= sx;
    sx = 0;
  }
  if (sy < 0) {
    h += sy;
    y -= sy;
    sy = 0;
  }
  w = std::min(w, texture.width - sx);
  h = std::min(h, texture.height - sy);
  if (const int cut = clip.x - x; cut > 0) {
    w -= cut;
    x += cut;
    sx += cut;
  }
  if (const int cut = clip.y - y; cut > 0) {
    h -= cut;
    y += cut;
    sy += cut;
  }
  w = std::min(w, clip.x + clip.w - x);
  h = std::min(h, clip.y + clip.h - y);
  if (w <= 0 || h <= 0) return true;

  WithRowCopy(kind, tint, texture.alpha, target.alpha ? 0xFF000000u : 0u, [&](const auto& copy) {
    // Plain pixels are copied at least as fast: spans are for art held without them.
    if (!texture.pixels && texture.spans) {
      // The image's corner where the source's corner lands; drawn within what is left of dst.
      const SpanTarget to{target.pixels, target.width, target.height, target.pitch};
      texture.spans->Blit(to, {x, y, w, h}, x - sx, y - sy, copy);
      return;
    }
    // Clear pixels leave the target as it is under every blended loop: only
    // each row's art is visited.
    const bool spans = blend && !texture.rows.empty();
    for (int row = 0; row < h; ++row) {
      int begin = sx, end = sx + w;
      if (spans) {
        const SoftTexture::Row& art = texture.rows[sy + row];
        begin = std::max(begin, int{art.begin});
        end = std::min(end, int{art.end});
        if (begin >= end) continue;
      }
      const uint32_t* s = texture.pixels + static_cast<ptrdiff_t>(sy + row) * texture.pitch + begin;
      uint32_t* d = target.Row(y + row) + x + (begin - sx);
      const int n = end - begin;
      // The next row's pixels are a stride away, where the cache will not have them.
      if (row + 1 < h) {
        const uint32_t* next = d + target.pitch;
        for (int at = 0; at < n; at += 16) __builtin_prefetch(next + at, 1);
      }
      copy.Row(s, d, n);
    }
  });
  return true;
}

namespace {

// What a stretched copy of `texture` covers once clipped, as SDL's blitter
// works it out: in floating point, the source moved by as much as the clip
// cuts off the destination, both rounded.
bool ClipStretched(const SoftTexture& texture, const SDL_Rect& clip, SDL_Rect& src, SDL_Rect& dst) {
  const double scaleW = static_cast<double>(dst.w) / src.w, scaleH = static_cast<double>(dst.h) / src.h;
  double sx0 = src.x, sy0 = src.y, sx1 = sx0 + src.w, sy1 = sy0 + src.h;
  double dx0 = dst.x - clip.x, dy0 = dst.y - clip.y, dx1 = dx0 + dst.w, dy1 = dy0 + dst.h;
  if (dx0 < 0) {
    sx0 -= dx0 / scaleW;
    dx0 = 0;
  }
  if (dx1 > clip.w) {
    sx1 -= (dx1 - clip.w) / scaleW;
    dx1 = clip.w;
  }
  if (dy0 < 0) {
    sy0 -= dy0 / scaleH;
    dy0 = 0;
  }
  if (dy1 > clip.h) {
    sy1 -= (dy1 - clip.h) / scaleH;
    dy1 = clip.h;
  }
  dx0 += clip.x;
  dx1 += clip.x;
  dy0 += clip.y;
  dy1 += clip.y;
  SDL_Rect s{static_cast<int>(std::round(sx0)), static_cast<int>(std::round(sy0)),
             static_cast<int>(std::round(sx1 - sx0)), static_cast<int>(std::round(sy1 - sy0))};
  SDL_Rect d{static_cast<int>(std::round(dx0)), static_cast<int>(std::round(dy0)),
             static_cast<int>(std::round(dx1 - dx0)), static_cast<int>(std::round(dy1 - dy0))};
  const SDL_Rect whole{0, 0, texture.width, texture.height};
  SDL_IntersectRect(&whole, &s, &s);
  SDL_IntersectRect(&clip, &d, &d);
  if (d.w <= 0 || d.h <= 0 || s.w <= 0 || s.h <= 0) return false;
  src = s;
  dst = d;
  return true;
}

// Each target pixel of `region` takes the source pixel nearest its place in a
// stretch of `src` to `dst`: SDL's 16.16 steps, from half a step in.
template <class Row>
void Stretch(const PixelTarget& target, const SoftTexture& texture, const SDL_Rect& src, const SDL_Rect& dst,
             const SDL_Rect& region, const Row& row) {
  const uint32_t stepX = (static_cast<uint32_t>(src.w) << 16) / dst.w;
  const uint32_t stepY = (static_cast<uint32_t>(src.h) << 16) / dst.h;
  constexpr int kChunk = 256;
  uint32_t gathered[kChunk];
  for (int y = region.y; y < region.y + region.h; ++y) {
    const uint32_t posY = stepY / 2 + stepY * static_cast<uint32_t>(y - dst.y);
    const uint32_t* line =
        texture.pixels + static_cast<ptrdiff_t>(src.y + (posY >> 16)) * texture.pitch + src.x;
    uint32_t* d = target.Row(y);
    for (int at = region.x; at < region.x + region.w; at += kChunk) {
      const int n = std::min(kChunk, region.x + region.w - at);
      uint32_t posX = stepX / 2 + stepX * static_cast<uint32_t>(at - dst.x);
      for (int i = 0; i < n; ++i, posX += stepX) gathered[i] = line[posX >> 16];
      row(gathered, d + at, n);
    }
  }
}

}  // namespace

bool CopyScaled(const PixelTarget& target, const SDL_Rect& clip, const SoftTexture& texture,
                const SDL_Rect& src, const SDL_Rect& dst, const Tint& tint, bool blend) {
  if (!texture.pixels || texture.bgr != target.bgr || src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0)
    return false;
  const uint32_t destAlpha = target.alpha ? 0xFF000000 : 0;
  const bool colours = tint.Colours(), faded = tint.alpha != 255;
  const bool inside =
      dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= target.width && dst.y + dst.h <= target.height;
  if (!inside) {
    // Across the surface's edge SDL stretches into a picture of the
    // destination's size and copies that 1:1, with the 1:1 copy's loops.
    const Kind kind = KindFor(texture, tint, blend);
    if (kind == Kind::Unsupported) return false;
    const SDL_Rect region = Within(dst, clip);
    if (region.w <= 0 || region.h <= 0) return true;
    WithRowCopy(kind, tint, texture.alpha, destAlpha, [&](const auto& copy) {
      Stretch(target, texture, src, dst, region,
              [&](const uint32_t* s, uint32_t* d, int n) { copy.Row(s, d, n); });
    });
    return true;
  }
  // Within it, the stretch blends as it goes, every blend with exact division.
  if (!blend && (texture.alpha || faded)) return false;
  SDL_Rect from = src, to = dst;
  if (!ClipStretched(texture, clip, from, to)) return true;
  Stretch(target, texture, from, to, to, [&](const uint32_t* s, uint32_t* d, int n) {
    if (blend)
      rows::Tinted(s, d, n, texture.alpha, tint, destAlpha);
    else if (colours)
      rows::Modulate(s, d, n, tint, destAlpha);
    else
      rows::Copy(s, d, n, destAlpha);
  });
  return true;
}

namespace {

bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y && a.color.r == b.color.r &&
         a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a;
}

// Whether SDL's renderer draws some pair of these triangles as a rectangle:
// two triangles in a row that share two corners (the same place and colour)
// and make an upright rectangle of one colour.
bool AnyUprightQuad(const SDL_Vertex* v, int count) {
  int prev[3] = {-1, -1, -1};
  for (int i = 0; i + 2 < count; i += 3) {
    int k[3] = {i, i + 1, i + 2};
    if (prev[0] != -1)
      for (int& kk : k)
        for (int p : prev)
          if (SameVertex(v[p], v[kk])) {
            kk = p;
            break;
          }
    if (prev[0] == -1) {
      std::copy(k, k + 3, prev);
      continue;
    }
    int shared = 0;
    for (int p : prev) shared += p == k[0] || p == k[1] || p == k[2];
    if (shared == 2) {
      const auto x = [&](int n) { return v[n].position.x; };
      const auto y = [&](int n) { return v[n].position.y; };
      const int a = x(k[0]) <= x(k[1]) && y(k[0]) <= y(k[1])
                        ? (x(k[0]) <= x(k[2]) && y(k[0]) <= y(k[2]) ? k[0] : k[2])
                    : (x(k[1]) <= x(k[2]) && y(k[1]) <= y(k[2])) ? k[1]
                                                                 : k[2];
      const int b = x(k[0]) >= x(k[1]) && y(k[0]) >= y(k[1])
                        ? (x(k[0]) >= x(k[2]) && y(k[0]) >= y(k[2]) ? k[0] : k[2])
                    : (x(k[1]) >= x(k[2]) && y(k[1]) >= y(k[2])) ? k[1]
                                                                 : k[2];
      const int c = k[0] != a && k[0] != b ? k[0] : k[1] != a && k[1] != b ? k[1] : k[2];
      const int c2 = prev[0] != a && prev[0] != b   ? prev[0]
                     : prev[1] != a && prev[1] != b ? prev[1]
                                                    : prev[2];
      const auto corner = [&](int n) {
        return (x(a) == x(n) && y(b) == y(n)) || (y(a) == y(n) && x(b) == x(n));
      };
      const auto colour = [&](int n) {
        const SDL_Color& q = v[n].color;
        return (uint32_t{q.r} | uint32_t{q.g} << 8 | uint32_t{q.b} << 16 | uint32_t{q.a} << 24);
      };
      if (corner(c) && corner(c2) && colour(a) == colour(b) && colour(a) == colour(c) &&
          colour(a) == colour(c2))
        return true;
    }
    std::copy(k, k + 3, prev);
  }
  return false;
}

struct Point {
  int x, y;  // in half pixels
};

int Cross(Point a, Point b, int cx, int cy) { return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x); }

bool TopLeft(Point a, Point b, bool clockwise) {
  if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
  return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// One triangle: its pixels (edge functions in half pixels, the top-left
// rule), each colour the corners' mix, blended as art with alpha over the target.
void FillTriangle(const PixelTarget& target, const SDL_Rect& clip, const SDL_Vertex* v) {
  Point d[3];
  for (int i = 0; i < 3; ++i)
    d[i] = {static_cast<int>(v[i].position.x) * 2, static_cast<int>(v[i].position.y) * 2};
  int area = Cross(d[0], d[1], d[2].x, d[2].y);
  if (area == 0) return;
  const SDL_Color c0 = v[0].color, c1 = v[1].color, c2 = v[2].color;
  const bool uniform = c0.r == c1.r && c0.g == c1.g && c0.b == c1.b && c0.a == c1.a && c1.r == c2.r &&
                       c1.g == c2.g && c1.b == c2.b && c1.a == c2.a;
  const int minX = std::min({d[0].x, d[1].x, d[2].x}), maxX = std::max({d[0].x, d[1].x, d[2].x});
  const int minY = std::min({d[0].y, d[1].y, d[2].y}), maxY = std::max({d[0].y, d[1].y, d[2].y});
  SDL_Rect box{minX >> 1, minY >> 1, (maxX - minX) >> 1, (maxY - minY) >> 1};
  const SDL_Rect surface{0, 0, target.width, target.height};
  SDL_IntersectRect(&box, &surface, &box);
  SDL_IntersectRect(&box, &clip, &box);
  if (box.w <= 0 || box.h <= 0) return;
  const bool clockwise = area > 0;
  area = std::abs(area);
  int e0y = (d[1].y - d[2].y) * 2, e1y = (d[2].y - d[0].y) * 2, e2y = (d[0].y - d[1].y) * 2;
  int e0x = (d[2].x - d[1].x) * 2, e1x = (d[0].x - d[2].x) * 2, e2x = (d[1].x - d[0].x) * 2;
  const int px = box.x * 2 + 1, py = box.y * 2 + 1;
  int w0Row = Cross(d[1], d[2], px, py), w1Row = Cross(d[2], d[0], px, py), w2Row = Cross(d[0], d[1], px, py);
  if (!clockwise) {
    e0y = -e0y, e1y = -e1y, e2y = -e2y, e0x = -e0x, e1x = -e1x, e2x = -e2x;
    w0Row = -w0Row, w1Row = -w1Row, w2Row = -w2Row;
  }
  const int b0 = TopLeft(d[1], d[2], clockwise) ? 0 : -1, b1 = TopLeft(d[2], d[0], clockwise) ? 0 : -1,
            b2 = TopLeft(d[0], d[1], clockwise) ? 0 : -1;
  const auto pixel = [&](int r, int g, int b, int a) {
    const uint32_t lo = target.bgr ? r : b, hi = target.bgr ? b : r;
    return (static_cast<uint32_t>(a) << 24) | (hi << 16) | (static_cast<uint32_t>(g) << 8) | lo;
  };
  const uint32_t flat = pixel(c0.r, c0.g, c0.b, c0.a);
  for (int y = 0; y < box.h; ++y, w0Row += e0x, w1Row += e1x, w2Row += e2x) {
    int w0 = w0Row, w1 = w1Row, w2 = w2Row;
    uint32_t* row = target.Row(box.y + y) + box.x;
    for (int x = 0; x < box.w; ++x, w0 += e0y, w1 += e1y, w2 += e2y) {
      if (w0 + b0 < 0 || w1 + b1 < 0 || w2 + b2 < 0) continue;
      uint32_t s = flat;
      if (!uniform) {
        const auto mix = [&](int a0, int a1, int a2) {
          return static_cast<int>((int64_t{w0} * a0 + int64_t{w1} * a1 + int64_t{w2} * a2) / area);
        };
        s = pixel(mix(c0.r, c1.r, c2.r), mix(c0.g, c1.g, c2.g), mix(c0.b, c1.b, c2.b), mix(c0.a, c1.a, c2.a));
      }
      row[x] = blend::OverShiftPixel(s, row[x]);
    }
  }
}

}  // namespace

bool FillTriangles(const PixelTarget& target, const SDL_Rect& clip, const SDL_Vertex* vertices, int count) {
  // Without alpha of its own a BGR target is blended through another loop.
  if ((target.bgr && !target.alpha) || count % 3 != 0 || AnyUprightQuad(vertices, count)) return false;
  for (int i = 0; i + 2 < count; i += 3) FillTriangle(target, clip, vertices + i);
  return true;
}

bool CopyRotated(const PixelTarget& target, const SDL_Rect& clip, const SoftTexture& texture,
                 const SDL_Rect& dst, double angle, const Tint& tint) {
  // Quarter turns take other paths through SDL (and a whole turn is a plain copy).
  if (!texture.pixels || texture.bgr != target.bgr || dst.w != texture.width || dst.h != texture.height ||
      static_cast<int>(angle / 90) == angle / 90)
    return false;
  // The turned art's box and the inverse mapping, in the fixed point SDL's
  // rotation used, so each pixel lands where it always did.
  const float centerX = dst.w / 2.0f, centerY = dst.h / 2.0f;
  const double rad = angle * (M_PI / 180.0), sn = std::sin(rad), cs = std::cos(rad);
  double xs[4], ys[4];
  const double cornersX[4] = {0.5, dst.w - 0.5, 0.5, dst.w - 0.5};
  const double cornersY[4] = {0.5, 0.5, dst.h - 0.5, dst.h - 0.5};
  for (int i = 0; i < 4; ++i) {
    const double px = cornersX[i] - centerX, py = cornersY[i] - centerY;
    xs[i] = cs * px - sn * py + centerX;
    ys[i] = sn * px + cs * py + centerY;
  }
  const int minX = static_cast<int>(std::floor(std::min(std::min(xs[0], xs[1]), std::min(xs[2], xs[3]))));
  const int maxX = static_cast<int>(std::ceil(std::max(std::max(xs[0], xs[1]), std::max(xs[2], xs[3]))));
  const int minY = static_cast<int>(std::floor(std::min(std::min(ys[0], ys[1]), std::min(ys[2], ys[3]))));
  const int maxY = static_cast<int>(std::ceil(std::max(std::max(ys[0], ys[1]), std::max(ys[2], ys[3]))));
  const int isin = static_cast<int>(-sn * 65536.0), icos = static_cast<int>(cs * 65536.0);
  const int cx = static_cast<int>(centerX * 65536.0), cy = static_cast<int>(centerY * 65536.0);
  constexpr int kHalf = 1 << 15;

  const SDL_Rect box{dst.x + minX, dst.y + minY, maxX - minX, maxY - minY};
  const SDL_Rect out = Within(box, clip);
  if (out.w <= 0 || out.h <= 0) return true;
  const uint32_t destAlpha = target.alpha ? 0xFF000000 : 0;
  const uint32_t fill = texture.alpha ? 0 : 0xFF000000;  // opaque art is turned as art with alpha
  const bool tinted = tint.Colours() || tint.alpha != 255;
  const unsigned w = texture.width, h = texture.height;
  for (int y = out.y; y < out.y + out.h; ++y) {
    // Each row starts from the box's left edge and steps, as SDL's did.
    const double srcX = minX + 0 + 0.5 - centerX;
    const double srcY = minY + (y - box.y) + 0.5 - centerY;
    const int skip = out.x - box.x;
    int sdx = static_cast<int>((icos * srcX - isin * srcY) + cx - kHalf) + icos * skip;
    int sdy = static_cast<int>((isin * srcX + icos * srcY) + cy - kHalf) + isin * skip;
    // The art crosses a row in one stretch (the mapping is linear): found
    // from both ends, then gathered a chunk at a time for the row loops.
    const auto inside = [&](int i) {
      return static_cast<unsigned>((sdx + icos * i) >> 16) < w &&
             static_cast<unsigned>((sdy + isin * i) >> 16) < h;
    };
    int first = 0, last = out.w - 1;
    NarrowToInside(sdx, icos, w, first, last);
    NarrowToInside(sdy, isin, h, first, last);
    // The bounds are exact; the steps below only guard them.
    while (first <= last && !inside(first)) ++first;
    while (last >= first && !inside(last)) --last;
    uint32_t* d = target.Row(y) + out.x;
    constexpr int kChunk = 256;
    uint32_t gathered[kChunk];
    for (int at = first; at <= last; at += kChunk) {
      const int n = std::min(kChunk, last + 1 - at);
      int gx = sdx + icos * at, gy = sdy + isin * at;
      for (int i = 0; i < n; ++i, gx += icos, gy += isin)
        gathered[i] = texture.pixels[static_cast<ptrdiff_t>(gy >> 16) * texture.pitch + (gx >> 16)] | fill;
      if (tinted)
        rows::Tinted(gathered, d + at, n, true, tint, destAlpha);
      else
        rows::OverShift(gathered, d + at, n);
    }
  }
  return true;
}

}  // namespace softblit

}  // namespace rt
