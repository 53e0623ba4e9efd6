// A span image must give back the pixels it was made from and draw exactly
// what a pixel-by-pixel copy of them draws, wherever it is clipped.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/SpanImage.h"
#include "engine/render/SpritePixels.h"

namespace {

// Rows are packed with no padding, so width is also the pitch wherever these words are passed on
// as an image or target. at() checks no bounds; callers must stay inside.
struct Pixels {
  int width = 0, height = 0;
  std::vector<uint32_t> words;
  uint32_t& at(int x, int y) { return words[static_cast<size_t>(y) * width + x]; }
};

// Asks pixel once for each position, row by row. If either side is zero it is never called and
// words stays empty.
Pixels Make(int width, int height, const std::function<uint32_t(int, int)>& pixel) {
  Pixels p{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) p.at(x, y) = pixel(x, y);
  return p;
}

// Hashes the coordinates in wrapping unsigned arithmetic, so a failing pixel is the same on each
// run. The top byte is hashed too, so alpha varies from pixel to pixel unless a caller sets bits
// in it.
uint32_t Noise(int x, int y) {
  uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
  h ^= h >> 13;
  return h * 0x5bd1e995u;
}

// Flat-coloured art with what rasterised art has: a transparent margin, a disc
// with soft edges (one colour at changing alpha), a translucent band, noise.
uint32_t Art(int x, int y) {
  // The tests below run in order and the first match wins: the band at rows 20 to 22 cuts off the
  // lower edge of the disc centred on 20,12.
  const int dx = x - 20, dy = y - 12;
  const int d2 = dx * dx + dy * dy;
  if (y >= 20 && y < 23) return 0x80336699;                // translucent band
  if (x >= 30 && x < 34) return Noise(x, y) | 0x01000000;  // noise, never transparent
  if (d2 < 64) return 0xFFCC2211;                          // disc
  // d2 lies between 64 and 99 here, so alpha falls from 255 to no less than 255 - 35 * 7 = 10. It
  // neither wraps below zero nor reaches full transparency.
  if (d2 < 100) return (static_cast<uint32_t>(255 - (d2 - 64) * 7) << 24) | 0xCC2211;  // its edge
  // Lone opaque pixels on every eleventh diagonal break the transparent area into short runs.
  return (x + y) % 11 == 0 ? 0xFF00FF00 : 0;                                           // specks
}

// Puts the rows back into one packed buffer that can be compared with Pixels::words. A 0x5 image
// still gets five DecodeRow calls, each of which must write nothing.
std::vector<uint32_t> Decoded(const rt::SpanImage& image) {
  std::vector<uint32_t> out(static_cast<size_t>(image.width()) * image.height());
  for (int y = 0; y < image.height(); ++y)
    image.DecodeRow(y, out.data() + static_cast<size_t>(y) * image.width());
  return out;
}

struct Shape {
  std::string name;
  Pixels pixels;
  // When false, the top byte is plain data rather than alpha: nothing counts as transparent and
  // the word must come back whole.
  bool hasAlpha = true;
};

std::vector<Shape> Shapes() {
  return {
      {"empty", Make(0, 0, Art)},
      {"no rows", Make(7, 0, Art)},
      {"no columns", Make(0, 5, Art)},
      {"1x1 opaque", Make(1, 1, [](int, int) { return 0xFF123456u; })},
      {"1x1 translucent", Make(1, 1, [](int, int) { return 0x7F123456u; })},
      {"1x1 transparent", Make(1, 1, [](int, int) { return 0u; })},
      {"all transparent", Make(13, 9, [](int, int) { return 0u; })},
      {"all opaque one colour", Make(37, 5, [](int, int) { return 0xFFFFFFFFu; })},
      {"all translucent one colour", Make(9, 3, [](int, int) { return 0x40FF0000u; })},
      {"noise", Make(29, 7, [](int x, int y) { return Noise(x, y); })},
      {"art", Make(41, 27, Art)},
      {"art, width 1", Make(1, 27, Art)},
      {"art, width 3", Make(3, 27, Art)},
      {"art, width 17", Make(17, 27, Art)},
      {"run at the row's end",
       Make(10, 4, [](int x, int y) { return x >= 10 - y - 1 ? 0xFFABCDEFu : (x % 2 ? 0x80112233u : 0u); })},
      {"fade at the row's end",
       Make(9, 3, [](int x, int) { return x < 5 ? 0u : (static_cast<uint32_t>(x * 20) << 24) | 0xFFFFFF; })},
      {"literal at the row's end",
       Make(8, 2, [](int x, int y) { return x < 5 ? 0u : Noise(x, y) | 1u << 24; })},
      {"two pixel runs", Make(12, 2, [](int x, int) { return (x / 2) % 2 ? 0xFF0000FFu : 0xFFFF0000u; })},
      {"runs longer than a header holds", Make(rt::SpanImage::kMaxRun * 2 + 5, 3,
                                               [](int x, int y) {
                                                 // Rows 0 and 2 hold one colour for 2 * kMaxRun + 5
                                                 // pixels, so runs of at most kMaxRun need at least
                                                 // three pieces, the last possibly only 5 long. Row 1
                                                 // changes from transparent to opaque partway.
                                                 return y == 0   ? 0xFF010203u
                                                        : y == 1 ? (x < 40000 ? 0u : 0xFF0000FFu)
                                                                 : 0x20FFFFFFu;
                                               })},
      {"fade longer than a header holds",
       Make(rt::SpanImage::kMaxRun + 9, 1,
            [](int x, int) { return (static_cast<uint32_t>(x % 254 + 1) << 24) | 0x00FF00; })},
      {"no alpha channel", Make(23, 6, [](int x, int y) { return Noise(x, y); }), false},
  };
}

TEST(SpanImage, DecodingGivesBackEveryDrawnPixel) {
  for (const Shape& shape : Shapes()) {
    const rt::SpanImage image =
        rt::SpanImage::Encode(shape.pixels.words.data(), shape.pixels.width, shape.pixels.height,
                              shape.pixels.width, shape.hasAlpha);
    ASSERT_EQ(image.width(), shape.pixels.width) << shape.name;
    ASSERT_EQ(image.height(), shape.pixels.height) << shape.name;
    std::vector<uint32_t> expected = shape.pixels.words;
    // Encoding may forget the colour under zero alpha, so 0x00123456 is expected back as 0.
    // Without an alpha channel the words are compared untouched, even those whose top byte is 0.
    if (shape.hasAlpha)
      for (uint32_t& p : expected)
        if (p >> 24 == 0) p = 0;  // a transparent pixel's colour is never drawn
    EXPECT_EQ(Decoded(image), expected) << shape.name;
  }
}

TEST(SpanImage, ReadsRowsAPitchApartAndSaysWhetherItIsOpaque) {
  Pixels wide = Make(12, 4, Art);
  // Encodes only the left 5 columns of a 12 wide picture. Row 1 must be read from word 12; taking
  // the width for the pitch would start it at word 5.
  const rt::SpanImage left = rt::SpanImage::Encode(wide.words.data(), 5, 4, wide.width, true);
  std::vector<uint32_t> row(5);
  for (int y = 0; y < 4; ++y) {
    left.DecodeRow(y, row.data());
    for (int x = 0; x < 5; ++x) EXPECT_EQ(row[x], wide.at(x, y) >> 24 ? wide.at(x, y) : 0u) << x << "," << y;
  }
  EXPECT_FALSE(left.opaque());
  // The alpha flag is true here as well, so opaque() has to come from the pixels' own alpha and
  // not from the flag.
  Pixels solid = Make(6, 6, [](int x, int) { return 0xFF000000u | static_cast<uint32_t>(x); });
  EXPECT_TRUE(rt::SpanImage::Encode(solid.words.data(), 6, 6, 6, true).opaque());
}

TEST(SpanImage, FlatArtTakesAFractionOfItsPixels) {
  // A disc on a transparent square, as a sprite's art is.
  Pixels disc = Make(200, 200, [](int x, int y) {
    const int d2 = (x - 100) * (x - 100) + (y - 100) * (y - 100);
    return d2 < 80 * 80 ? 0xFF2266AAu : d2 < 82 * 82 ? 0x802266AAu : 0u;
  });
  const rt::SpanImage image = rt::SpanImage::Encode(disc.words.data(), 200, 200, 200, true);
  // The plain pixels take 40000 * 4 = 160000 bytes; the limit is a tenth of that, 16000.
  EXPECT_LT(image.bytes(), disc.words.size() * 4 / 10);
}

// A copy loop as the renderer's are: tint, then blend by alpha (or replace).
struct TintedCopy {
  uint32_t colour = 0x00FFFFFF;  // channel factors in the pixels' byte order
  // Scales the source alpha, and matters only when blending; an unblended copy ignores it.
  uint32_t alpha = 255;
  bool hasAlpha = true;
  bool blend = true;

  // Each division truncates, and the order of the steps decides the rounding, so both blits must
  // share this function to match exactly. With s alpha 128 and alpha 100, a = 12800 / 255 = 50; a
  // white channel over black then gives 50. The two parts of a sum never exceed 255 together, so
  // no channel spills into its neighbour.
  uint32_t Pixel(uint32_t s, uint32_t d) const {
    uint32_t c[3];
    for (int i = 0; i < 3; ++i) c[i] = ((s >> (8 * i)) & 255) * ((colour >> (8 * i)) & 255) / 255;
    if (!blend) return (s & 0xFF000000) | c[0] | c[1] << 8 | c[2] << 16;
    const uint32_t a = (hasAlpha ? s >> 24 : 255) * alpha / 255;
    uint32_t out = (a + (255 - a) * (d >> 24) / 255) << 24;
    for (int i = 0; i < 3; ++i) out |= (c[i] * a / 255 + (255 - a) * ((d >> (8 * i)) & 255) / 255) << (8 * i);
    return out;
  }
  void Row(const uint32_t* src, uint32_t* dst, int n) const {
    for (int i = 0; i < n; ++i) dst[i] = Pixel(src[i], dst[i]);
  }
  // Tells whether the result is the same over any target pixel, and if so gives it in out. Only a
  // combined alpha of 255 removes the target's share when blending, so any fade makes this false
  // even for opaque art. Passing 0 as the target is then harmless. On false, out is left alone.
  bool Covers(uint32_t s, uint32_t& out) const {
    if (blend && (hasAlpha ? s >> 24 : 255) * alpha / 255 != 255) return false;
    out = Pixel(s, 0);
    return true;
  }
};

// The same copy, pixel by pixel over the plain pixels.
void PlainBlit(const Pixels& src, Pixels& dst, const SDL_Rect& clip, int x, int y, const TintedCopy& copy) {
  for (int sy = 0; sy < src.height; ++sy) {
    for (int sx = 0; sx < src.width; ++sx) {
      const int dx = x + sx, dy = y + sy;
      // The clip's right and bottom edges are exclusive: a clip at x 11 of width 17 lets columns
      // 11 to 27 through.
      if (dx < clip.x || dy < clip.y || dx >= clip.x + clip.w || dy >= clip.y + clip.h) continue;
      // Kept apart from the clip test so that a clip reaching past the target still cannot index
      // outside its words.
      if (dx < 0 || dy < 0 || dx >= dst.width || dy >= dst.height) continue;
      dst.at(dx, dy) = copy.Pixel(src.words[static_cast<size_t>(sy) * src.width + sx], dst.at(dx, dy));
    }
  }
}

// Returns an empty string when the pictures match, which is what the tests expect. It walks a's
// size, so b must be at least as large. Words are printed in decimal.
std::string FirstDifference(Pixels& a, Pixels& b) {
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (a.at(x, y) != b.at(x, y))
        return "at " + std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(a.at(x, y)) +
               " != " + std::to_string(b.at(x, y));
  return "";
}

TEST(SpanImage, DrawsWhatAPixelByPixelCopyDraws) {
  struct Place {
    std::string name;
    int x, y;
    SDL_Rect clip;
  };
  // The art is 41x27 and the opaque shape 33x20, so from 40,30 both pass the right and bottom
  // edges of the 64x48 target. From 3,2 neither reaches the clip at 50,40.
  const std::vector<Place> places = {
      {"inside", 5, 6, {0, 0, 64, 48}},
      {"over the left and top edges", -7, -5, {0, 0, 64, 48}},
      {"over the right and bottom edges", 40, 30, {0, 0, 64, 48}},
      {"clipped inside runs", 3, 2, {11, 9, 17, 10}},
      {"a clip one pixel wide", 3, 2, {25, 0, 1, 48}},
      {"outside the clip", 3, 2, {50, 40, 10, 5}},
      {"entirely off the target", 70, 2, {0, 0, 64, 48}},
  };
  struct Tint {
    std::string name;
    uint32_t colour, alpha;
  };
  // At alpha 7 the faintest edge of the disc, alpha 17, becomes 17 * 7 / 255 = 0 and must leave
  // the target as it was.
  const std::vector<Tint> tints = {{"untinted", 0x00FFFFFF, 255},
                                   {"coloured", 0x00FF8040, 255},
                                   {"faded", 0x00FFFFFF, 100},
                                   {"both", 0x00204080, 7}};
  const std::vector<Shape> shapes = {
      {"art", Make(41, 27, Art)},
      {"opaque", Make(33, 20, [](int x, int y) { return Noise(x / 4, y / 3); }), false}};
  // Noise underneath makes a stray write show up, since a flat background could hide it.
  const Pixels under = Make(64, 48, [](int x, int y) { return Noise(x + 100, y) | 0xFF000000; });
  for (const Shape& shape : shapes) {
    const rt::SpanImage image =
        rt::SpanImage::Encode(shape.pixels.words.data(), shape.pixels.width, shape.pixels.height,
                              shape.pixels.width, shape.hasAlpha);
    for (const Place& place : places) {
      for (const Tint& tint : tints) {
        for (bool blend : {true, false}) {
          if (!blend && !image.opaque()) continue;  // only opaque art is copied unblended
          const TintedCopy copy{tint.colour, tint.alpha, shape.hasAlpha, blend};
          // Both start from the same background and are compared whole, so pixels outside the clip
          // must also stay unchanged.
          Pixels expected = under, drawn = under;
          PlainBlit(shape.pixels, expected, place.clip, place.x, place.y, copy);
          image.Blit({drawn.words.data(), drawn.width, drawn.height, drawn.width}, place.clip, place.x,
                     place.y, copy);
          EXPECT_EQ(FirstDifference(drawn, expected), "")
              << shape.name << ", " << place.name << ", " << tint.name << (blend ? ", blended" : ", copied");
        }
      }
    }
  }
}

TEST(SpanImage, DrawsRunsLongerThanItsScratchRow) {
  // A translucent run, a soft edge and plain pixels, each 600 wide.
  const Pixels wide = Make(600, 3, [](int x, int y) {
    // The modulus keeps row 1's alpha between 1 and 253, so no pixel there is fully transparent or
    // fully opaque.
    return y == 0   ? 0x80102030u
           : y == 1 ? (static_cast<uint32_t>(x % 253 + 1) << 24) | 0xA0B0C0
                    : Noise(x, y);
  });
  const rt::SpanImage image = rt::SpanImage::Encode(wide.words.data(), 600, 3, 600, true);
  const TintedCopy copy{0x00FF8040, 200, true, true};
  const Pixels under = Make(640, 5, [](int x, int y) { return Noise(x, y + 50) | 0xFF000000; });
  Pixels expected = under, drawn = under;
  // The image covers columns 7 to 606, so the clip cuts its first 6 columns and drawing starts
  // inside each long run.
  const SDL_Rect clip{13, 0, 600, 5};
  PlainBlit(wide, expected, clip, 7, 1, copy);
  image.Blit({drawn.words.data(), drawn.width, drawn.height, drawn.width}, clip, 7, 1, copy);
  EXPECT_EQ(FirstDifference(drawn, expected), "");
}

}  // namespace

namespace {

TEST(SpanImage, SpritePixelsAskedForAsSpansAreTheSurfacesPixels) {
  const char* svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30" viewBox="0 0 40 30">)"
                    R"(<rect x="2" y="3" width="20" height="10" fill="#3366cc"/>)"
                    R"(<circle cx="26" cy="18" r="9.5" fill="#ff8800" fill-opacity="0.6"/></svg>)";
  for (bool flip : {false, true}) {
    rt::SpritePixelsRequest request{37, 29, flip, false, false, SDL_PIXELFORMAT_XRGB8888};
    rt::SpritePixels plain = rt::MakeSpritePixels(svg, request);
    // Only this field changes between the two calls, so any difference in the pixels comes from
    // the span form.
    request.spans = true;
    rt::SpritePixels spans = rt::MakeSpritePixels(svg, request);
    ASSERT_NE(plain.surface, nullptr);
    EXPECT_EQ(spans.surface, nullptr);
    ASSERT_EQ(spans.spans.width(), 37);
    ASSERT_EQ(spans.spans.height(), 29);
    EXPECT_EQ(spans.opaque, plain.opaque);
    std::vector<uint32_t> row(37);
    for (int y = 0; y < 29; ++y) {
      spans.spans.DecodeRow(y, row.data());
      // The surface's pitch is in bytes and may include padding, so the row is found through a
      // byte pointer before being read as words.
      const auto* expected = reinterpret_cast<const uint32_t*>(
          static_cast<const uint8_t*>(plain.surface->pixels) + y * plain.surface->pitch);
      for (int x = 0; x < 37; ++x) ASSERT_EQ(row[x], expected[x] >> 24 ? expected[x] : 0u) << x << "," << y;
    }
    // The caller owns the plain surface, and each pass of the loop makes a new one.
    SDL_FreeSurface(plain.surface);
  }
}

}  // namespace
