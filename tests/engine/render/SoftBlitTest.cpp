/*
 * Paints each case twice, with SDL's software renderer and with rt::softblit, and demands the same
 * pixels from both. Seeded noise from MakeArt fills textures and backgrounds, so two Picture
 * objects of one format and seed begin alike and a later difference comes from the drawing. For
 * copies, stretches and turns, DrawBoth sends one Draw down both paths and reports whether
 * softblit accepted it; the fill tests call the two sides themselves. Where softblit can decline,
 * that answer is checked first, and Differences then counts unequal pixels only for the draws it
 * accepted.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/SoftBlit.h"

namespace {

using rt::PixelTarget;
using rt::SoftTexture;

// Art with every kind of pixel our copies meet: clear margins, opaque runs
// and soft edges (alpha 0, 255 and between, 128 among them).
std::vector<uint32_t> MakeArt(int w, int h, bool alpha, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<uint32_t> px(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint32_t rgb = random() & 0xFFFFFF;
      uint32_t a = 255;
      if (alpha) {
        // Picks 0, 1 and 2 give alpha 0, 255 and 128, and the other half of the pixels get a
        // random alpha. Clear pixels, those of the margin included, mostly keep a random colour,
        // so a copy that lets the colour of a clear pixel through is noticed.
        const int pick = static_cast<int>(random() % 6);
        a = pick == 0 ? 0 : pick == 1 ? 255 : pick == 2 ? 128 : random() & 0xFF;
        if (x < 2 || y == 0) a = 0;  // a clear margin
      }
      if ((random() & 7) == 0) rgb = 0;  // black, which no copy may treat as clear
      px[static_cast<size_t>(y) * w + x] = (a << 24) | rgb;
    }
  }
  return px;
}

// Owns an SDL surface filled with opaque noise. The destructor frees the surface, so copying is
// deleted: two owners would free it twice.
struct Picture {
  SDL_Surface* surface = nullptr;
  // The places in the tests are chosen around the default 48 x 40, and the stretching test repeats
  // these numbers as literals, so they have to change together.
  explicit Picture(Uint32 format, uint32_t seed, int w = 48, int h = 40) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    std::vector<uint32_t> px = MakeArt(w, h, false, seed);
    const uint32_t alpha = surface->format->Amask ? 0xFF000000 : 0;
    // The surface's pitch is in bytes and may be more than w * 4, so its rows are found through
    // pitch / 4, while px is packed at w pixels a row.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        static_cast<uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] = px[y * w + x] | alpha;
  }
  ~Picture() { SDL_FreeSurface(surface); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
};

// One request for DrawBoth. Angle 0 means a plain or stretched copy. Any other angle, in degrees
// clockwise, turns the whole texture about the middle of dst; src is then ignored and blend
// reaches only the SDL side, so turned draws have to ask for blending.
struct Draw {
  SDL_Rect src, dst;
  SDL_Color tint;
  bool blend;
  double angle;
  SDL_Rect clip;  // w 0: none
};

// Draws `d` with SDL's software renderer into `sdl` and with ours into `own`;
// whether ours took it.
bool DrawBoth(const Draw& d, bool artAlpha, uint32_t seed, Picture& sdl, Picture& own) {
  // The source rectangles in the tests must lie within these 21 x 17 pixels.
  const int tw = 21, th = 17;
  // The SoftTexture below points into this vector, so it has to live until our copy has run.
  std::vector<uint32_t> art = MakeArt(tw, th, artAlpha, seed);
  const Uint32 format = artAlpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_XRGB8888;

  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sdl.surface);
  SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, tw, th);
  // SDL wants the bytes in a row here (84), while the SoftTexture's pitch is given in pixels (21).
  SDL_UpdateTexture(texture, nullptr, art.data(), tw * 4);
  SDL_SetTextureBlendMode(texture, d.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(texture, d.tint.r, d.tint.g, d.tint.b);
  SDL_SetTextureAlphaMod(texture, d.tint.a);
  SDL_RenderSetClipRect(renderer, d.clip.w ? &d.clip : nullptr);
  if (d.angle == 0)
    SDL_RenderCopy(renderer, texture, &d.src, &d.dst);
  else
    SDL_RenderCopyEx(renderer, texture, nullptr, &d.dst, d.angle, nullptr, SDL_FLIP_NONE);
  // SDL queues its drawing commands; the flush carries them out on the surface, which is what gets
  // compared.
  SDL_RenderFlush(renderer);
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);

  SoftTexture soft;
  soft.pixels = art.data();
  soft.pitch = tw;
  soft.width = tw;
  soft.height = th;
  soft.alpha = artAlpha;
  soft.FindRows();
  const PixelTarget target = PixelTarget::Of(own.surface);
  // SDL takes a null pointer for no clip; our side is given the whole target instead.
  const SDL_Rect clip = d.clip.w ? d.clip : SDL_Rect{0, 0, target.width, target.height};
  const rt::blend::Tint tint = rt::softblit::TintFor(soft, d.tint);
  // One differing side is enough to count as stretched: 21 x 17 into 21 x 40 goes to CopyScaled,
  // while 12 x 9 into 12 x 9 falls through to Copy.
  if (d.angle == 0 && (d.src.w != d.dst.w || d.src.h != d.dst.h))
    return rt::softblit::CopyScaled(target, clip, soft, d.src, d.dst, tint, d.blend);
  if (d.angle == 0) return rt::softblit::Copy(target, clip, soft, d.src, d.dst.x, d.dst.y, tint, d.blend);
  return rt::softblit::CopyRotated(target, clip, soft, d.dst, d.angle, tint);
}

// Differences between the two pictures: the whole pixel where the target keeps
// alpha, its colour where it does not.
int Differences(const Picture& a, const Picture& b) {
  const uint32_t mask = a.surface->format->Amask ? 0xFFFFFFFF : 0xFFFFFF;
  int n = 0;
  for (int y = 0; y < a.surface->h; ++y)
    for (int x = 0; x < a.surface->w; ++x) {
      // The index comes from a's pitch and serves both surfaces, so the two pictures must share
      // size and format.
      const int at = y * a.surface->pitch / 4 + x;
      n += ((static_cast<uint32_t*>(a.surface->pixels)[at] ^ static_cast<uint32_t*>(b.surface->pixels)[at]) &
            mask) != 0;
    }
  return n;
}

TEST(SoftBlit, CopiesExactlyAsSdlsSoftwareRenderer) {
  const SDL_Color tints[] = {{255, 255, 255, 255}, {255, 255, 255, 128}, {255, 255, 255, 77},
                             {200, 90, 255, 255},  {10, 250, 130, 200},  {255, 255, 255, 0}};
  // Only x and y are used, as the destination takes its size from the source so that nothing is
  // stretched. The second place crosses the left and top edges. The third crosses the right edge,
  // and with the full 17 rows the bottom one too (30 + 17 > 40).
  const SDL_Rect places[] = {{5, 6, 21, 17}, {-7, -3, 21, 17}, {38, 30, 21, 17}};
  const SDL_Rect clips[] = {{0, 0, 0, 0}, {9, 8, 20, 15}};
  uint32_t seed = 1;
  for (Uint32 format : {SDL_PIXELFORMAT_XRGB8888, SDL_PIXELFORMAT_ARGB8888})
    for (bool artAlpha : {true, false})
      for (bool blend : {true, false})
        for (const SDL_Color& tint : tints)
          for (const SDL_Rect& place : places)
            for (const SDL_Rect& clip : clips)
              for (const SDL_Rect& src : {SDL_Rect{0, 0, 21, 17}, SDL_Rect{3, 2, 12, 9}}) {
                ++seed;
                // The same seed gives both pictures the same background, and a new one for each
                // case keeps a failure repeatable from its position in the loops.
                Picture sdl(format, seed), own(format, seed);
                const Draw d{src, {place.x, place.y, src.w, src.h}, tint, blend, 0, clip};
                // Left to SDL: what the game never draws (art with alpha unblended, a
                // faded copy unblended, opaque art blended with no tint at all).
                const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255;
                // For example, opaque art tinted {200, 90, 255, 255} is taken with or without
                // blending, but at {255, 255, 255, 128} it is taken only with blending.
                const bool ours = blend ? artAlpha || !white || tint.a != 255 : !artAlpha && tint.a == 255;
                ASSERT_EQ(DrawBoth(d, artAlpha, seed, sdl, own), ours);
                // A declined draw exists only in SDL's picture, so there is nothing to compare.
                if (!ours) continue;
                ASSERT_EQ(Differences(sdl, own), 0)
                    << "format " << SDL_GetPixelFormatName(format) << " alpha art " << artAlpha << " blend "
                    << blend << " tint " << int(tint.r) << "," << int(tint.g) << "," << int(tint.b) << ","
                    << int(tint.a) << " at " << place.x << "," << place.y << " clip " << clip.w;
              }
}

TEST(SoftBlit, StretchesExactlyAsSdlsSoftwareRenderer) {
  const SDL_Color tints[] = {
      {255, 255, 255, 255}, {255, 255, 255, 100}, {90, 200, 255, 255}, {20, 250, 130, 77}};
  // Grown and shrunk, inside the picture and across its edges (SDL stretches
  // those into a picture of their own first), clipped or not.
  const SDL_Rect places[] = {
      {4, 5, 33, 29}, {10, 8, 13, 11}, {-6, 20, 40, 27}, {30, -4, 25, 9}, {2, 3, 21, 40}};
  const SDL_Rect clips[] = {{0, 0, 0, 0}, {9, 7, 23, 19}};
  uint32_t seed = 500;
  for (Uint32 format : {SDL_PIXELFORMAT_XRGB8888, SDL_PIXELFORMAT_ARGB8888})
    for (bool artAlpha : {true, false})
      for (bool blend : {true, false})
        for (const SDL_Color& tint : tints)
          for (const SDL_Rect& place : places)
            for (const SDL_Rect& clip : clips)
              for (const SDL_Rect& src :
                   {SDL_Rect{0, 0, 21, 17}, SDL_Rect{3, 2, 12, 9}, SDL_Rect{0, 16, 21, 1}}) {
                ++seed;
                Picture sdl(format, seed), own(format, seed);
                const Draw d{src, place, tint, blend, 0, clip};
                const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255;
                // The clip plays no part in this: {4, 5, 33, 29} ends at 37, 34 and is inside,
                // while {2, 3, 21, 40} ends at row 43 and is not.
                const bool inside =
                    place.x >= 0 && place.y >= 0 && place.x + place.w <= 48 && place.y + place.h <= 40;
                // Unlike a plain copy, a stretch of opaque, untinted art with blending is taken
                // too, provided the place lies wholly inside the picture. The unblended rule is
                // the same as for plain copies.
                const bool ours =
                    blend ? artAlpha || !white || tint.a != 255 || inside : !artAlpha && tint.a == 255;
                ASSERT_EQ(DrawBoth(d, artAlpha, seed, sdl, own), ours);
                if (!ours) continue;
                ASSERT_EQ(Differences(sdl, own), 0)
                    << "format " << SDL_GetPixelFormatName(format) << " alpha art " << artAlpha << " blend "
                    << blend << " tint " << int(tint.r) << "," << int(tint.g) << "," << int(tint.b) << ","
                    << int(tint.a) << " at " << place.x << "," << place.y << " " << place.w << "x" << place.h
                    << " from " << src.x << "," << src.y << " " << src.w << "x" << src.h << " clip "
                    << clip.w;
              }
}

TEST(SoftBlit, TurnsExactlyAsSdlsSoftwareRenderer) {
  const SDL_Color tints[] = {{255, 255, 255, 255}, {255, 255, 255, 128}, {180, 255, 40, 230}};
  // None of these may be 0, which would send the draw down the unturned path. They include turns
  // of almost nothing, almost a full circle, and more than half a circle backwards.
  const double angles[] = {17.3, -45, 123.4, 0.5, 359.9, -200};
  const SDL_Rect places[] = {{12, 10, 21, 17}, {-9, 30, 21, 17}};
  uint32_t seed = 100;
  for (Uint32 format : {SDL_PIXELFORMAT_XRGB8888, SDL_PIXELFORMAT_ARGB8888})
    for (bool artAlpha : {true, false})
      for (const SDL_Color& tint : tints)
        for (double angle : angles)
          for (const SDL_Rect& place : places)
            for (const SDL_Rect& clip : {SDL_Rect{0, 0, 0, 0}, SDL_Rect{15, 12, 18, 14}}) {
              ++seed;
              Picture sdl(format, seed), own(format, seed);
              const Draw d{{0, 0, 21, 17}, place, tint, true, angle, clip};
              // Every turned draw here must be accepted, even opaque art with no tint, so no case
              // is skipped.
              ASSERT_TRUE(DrawBoth(d, artAlpha, seed, sdl, own));
              ASSERT_EQ(Differences(sdl, own), 0)
                  << "format " << SDL_GetPixelFormatName(format) << " alpha art " << artAlpha << " angle "
                  << angle << " tint alpha " << int(tint.a) << " at " << place.x << "," << place.y;
            }
}

TEST(SoftBlit, FillsExactlyAsSdlsSoftwareRenderer) {
  for (Uint32 format : {SDL_PIXELFORMAT_XRGB8888, SDL_PIXELFORMAT_ARGB8888})
    for (Uint8 alpha : {Uint8{255}, Uint8{128}, Uint8{90}, Uint8{1}}) {
      Picture sdl(format, alpha), own(format, alpha);
      // The bar sticks out on both sides of the picture (-5 to 55 of 48), and the clip leaves
      // columns 4 to 33 of rows 10 to 21.
      const SDL_Rect clip{4, 4, 30, 30}, rect{-5, 10, 60, 12};
      const SDL_Color c{200, 30, 99, alpha};
      // What SDL did: an opaque fill, or an opaque tile copied with alpha modulation.
      SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sdl.surface);
      SDL_RenderSetClipRect(renderer, &clip);
      if (alpha == 255) {
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
        SDL_RenderFillRect(renderer, &rect);
      } else {
        SDL_Surface* tile = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGB888);
        SDL_FillRect(tile, nullptr, (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, tile);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(texture, alpha);
        // The part has the size of rect and fits in the 64 x 64 tile, so the copy is not
        // stretched.
        const SDL_Rect part{0, 0, 60, 12};
        SDL_RenderCopy(renderer, texture, &part, &rect);
        SDL_DestroyTexture(texture);
        // The texture holds its own copy of the pixels, so the tile can be freed apart from it.
        SDL_FreeSurface(tile);
      }
      SDL_RenderFlush(renderer);
      SDL_DestroyRenderer(renderer);

      const PixelTarget target = PixelTarget::Of(own.surface);
      if (alpha == 255)
        rt::softblit::FillOpaque(target, clip, rect, c);
      else
        rt::softblit::FillTranslucent(target, clip, rect, c);
      EXPECT_EQ(Differences(sdl, own), 0) << SDL_GetPixelFormatName(format) << " alpha " << int(alpha);
    }
}

}  // namespace

namespace {

TEST(SoftBlit, FillsTrianglesExactlyAsSdlsSoftwareRenderer) {
  using V = SDL_Vertex;
  // All of these are translucent or clear, so a pixel on a shared diagonal shows whether it was
  // blended once, twice or not at all.
  const SDL_Color red{250, 20, 10, 200}, blue{10, 40, 240, 90}, clear{255, 255, 0, 0};
  // Shapes the game draws: a turned rectangle (two triangles sharing a
  // diagonal), a beam with its colour fading along it, a fan, thin slivers,
  // corners off the picture, and an upright rectangle of one colour, which
  // SDL's renderer fills as a rectangle (left to it).
  const std::vector<std::vector<V>> shapes = {
      {{{10.2f, 3.7f}, red, {}},
       {{40.9f, 12.1f}, red, {}},
       {{31.5f, 36.6f}, red, {}},
       {{10.2f, 3.7f}, red, {}},
       {{31.5f, 36.6f}, red, {}},
       {{1.1f, 28.3f}, red, {}}},
      {{{20, -5}, red, {}},
       {{26, -5}, red, {}},
       {{26, 45}, blue, {}},
       {{20, -5}, red, {}},
       {{26, 45}, blue, {}},
       {{20, 45}, blue, {}}},
      {{{24, 20}, red, {}},
       {{47, 3}, clear, {}},
       {{60, 30}, blue, {}},
       {{24, 20}, red, {}},
       {{60, 30}, blue, {}},
       {{-8, 39}, clear, {}}},
      {{{3, 3}, blue, {}}, {{45, 4}, blue, {}}, {{44, 5}, red, {}}},
      {{{5, 5}, blue, {}},
       {{30, 5}, blue, {}},
       {{30, 20}, blue, {}},
       {{5, 5}, blue, {}},
       {{30, 20}, blue, {}},
       {{5, 20}, blue, {}}},
  };
  uint32_t seed = 900;
  for (Uint32 format : {SDL_PIXELFORMAT_XRGB8888, SDL_PIXELFORMAT_ARGB8888})
    for (size_t i = 0; i < shapes.size(); ++i)
      for (const SDL_Rect& clip : {SDL_Rect{0, 0, 0, 0}, SDL_Rect{8, 6, 25, 20}}) {
        ++seed;
        Picture sdl(format, seed), own(format, seed);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sdl.surface);
        // Geometry without a texture follows the renderer's draw blend mode, which starts as no
        // blending and would write the colours without mixing them in.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_RenderSetClipRect(renderer, clip.w ? &clip : nullptr);
        // With no index list, the vertices are taken three at a time in order, which is why the
        // corners on a shared diagonal appear twice in the shapes.
        SDL_RenderGeometry(renderer, nullptr, shapes[i].data(), static_cast<int>(shapes[i].size()), nullptr,
                           0);
        SDL_RenderFlush(renderer);
        SDL_DestroyRenderer(renderer);
        const PixelTarget target = PixelTarget::Of(own.surface);
        const SDL_Rect whole{0, 0, target.width, target.height};
        const bool ours = rt::softblit::FillTriangles(target, clip.w ? clip : whole, shapes[i].data(),
                                                      static_cast<int>(shapes[i].size()));
        // Index 4 is the upright rectangle of one colour, so reordering the shapes means changing
        // this number. Shape 1 is upright as well, but its colour fades and it must be accepted.
        EXPECT_EQ(ours, i != 4) << "shape " << i;
        if (ours) {
          EXPECT_EQ(Differences(sdl, own), 0) << SDL_GetPixelFormatName(format) << " shape " << i;
        }
      }
}

}  // namespace
