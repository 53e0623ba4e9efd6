// A sprite's natural size is read from the art's stated size when it states whole
// pixels, without rasterising it at full size; it must be what rasterising gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>

#include "engine/render/SoftwareTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteSvgSize.h"
#include "engine/render/SvgSurface.h"
#include "tests/support/ScreenTestScene.h"

namespace {

rt::Rect Rasterised(const std::string& svg) {
  SDL_Surface* surface = rt::RasteriseSvg(svg);
  if (!surface) return {};
  rt::Rect r{0, 0, static_cast<float>(surface->w), static_cast<float>(surface->h)};
  SDL_FreeSurface(surface);
  return r;
}

TEST(SpriteMeasure, TheSizeIsWhatRasterisingTheArtGives) {
  rt::App app(screentest::TestOptions());
  const std::string body = R"(><rect x="2" y="2" width="20" height="10" fill="#38f"/></svg>)";
  for (const char* root : {
           R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="48" viewBox="0 0 60 24")",
           R"(<svg xmlns="http://www.w3.org/2000/svg" width="120px" height="48px")",
           R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 60 24")",
           R"(<svg xmlns="http://www.w3.org/2000/svg" width="10.5" height="7.5")",
           R"(<svg xmlns="http://www.w3.org/2000/svg" stroke-width="3" width="30" height="12")",
           R"(<svg xmlns="http://www.w3.org/2000/svg"
                width="40" height="16")",
       }) {
    const std::string svg = std::string(root) + body;
    std::string error;
    rt::Sprite sprite = rt::Sprite::FromSvg("measured", svg, &error);
    ASSERT_TRUE(sprite) << error << "\n" << root;
    EXPECT_EQ(sprite.rect(), Rasterised(svg)) << root;
  }
}

bool LibraryAccepts(const std::string& svg) {
  SDL_Surface* surface = rt::RasteriseSvg(svg, 1, 1);
  SDL_FreeSurface(surface);
  return surface != nullptr;
}

// Art that states a size the SVG library does not read back is broken at load,
// with the library's reason, as when every sprite was parsed to be checked.
TEST(SpriteMeasure, ArtTheLibraryRejectsIsBrokenThoughItStatesASize) {
  rt::App app(screentest::TestOptions());
  const std::string documents[] = {
      R"(<!-- <svg width="10" height="10"> -->)",   // the root is a comment
      R"(<svg width="10" height="10")",             // never closed
      R"(<svg foo width="10" height="10"></svg>)",  // a bare name swallows the width
      R"(<svg width="10"px height="10"></svg>)",
      R"(<svg width="10" height="10" width="0"></svg>)",  // the last one counts
      R"(<svg width="10" height="10"><svg width="-3"></svg></svg>)",
      R"(<svg width="10" height="10"><  svg width="0"></svg>)",
      R"(<defs><svg width="10" height="10"></svg></defs>)",
      std::string("<svg width=\"10\"\0 height=\"10\"></svg>", 34),  // read up to the NUL
  };
  for (const std::string& svg : documents) {
    ASSERT_FALSE(LibraryAccepts(svg)) << svg;
    std::string error;
    EXPECT_FALSE(rt::Sprite::FromSvg("odd", svg, &error)) << svg;
    EXPECT_EQ(error, "sprite odd: cannot parse the SVG: Couldn't parse SVG image") << svg;
  }
}

// What the size check passes without the library, the library passes too: the
// shipped art, and seeded edits of small documents around the tags it reads.
TEST(SpriteMeasure, TheSizeCheckPassesOnlyWhatTheLibraryAccepts) {
  int certain = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(
           std::filesystem::path(SKYBOLT_SOURCE_DIR) / "assets/sprites")) {
    if (entry.path().extension() != ".svg") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string svg{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const rt::SpriteSvgSize size = rt::SpriteSvgSize::Read(svg, svg.find("<svg"));
    if (size.certain) {
      EXPECT_TRUE(LibraryAccepts(svg)) << entry.path();
    }
    certain += size.certain;
  }
  EXPECT_GT(certain, 100) << "the shipped art is checked without a parse";

  const std::string seeds[] = {
      R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" width="90" height="60"><g><rect width="5" height="5"/></g></svg>)",
      R"(<!-- art --><svg width='90' height="60px" viewBox="0 0 9 6"/>)",
      R"(<svg width="90" height="60"><defs><linearGradient id="a"/></defs><svg x="1"/></svg>)",
  };
  const std::string alphabet = std::string("<>/!?\"'= \n-svgwidthx0") + '\0';
  std::mt19937 random(17);
  int checked = 0;
  for (int i = 0; i < 3000; ++i) {
    std::string svg = seeds[random() % std::size(seeds)];
    for (int edits = 1 + static_cast<int>(random() % 3); edits > 0; --edits) {
      const size_t at = random() % svg.size();
      const char c = alphabet[random() % alphabet.size()];
      switch (random() % 3) {
        case 0:
          svg.erase(at, 1);
          break;
        case 1:
          svg.insert(at, 1, c);
          break;
        default:
          svg[at] = c;
      }
    }
    const size_t root = svg.find("<svg");
    if (root == std::string::npos || !rt::SpriteSvgSize::Read(svg, root).certain) continue;
    ++checked;
    EXPECT_TRUE(LibraryAccepts(svg)) << svg;
  }
  EXPECT_GT(checked, 500);
}

// A file decides the size it states, never what measuring or drawing it costs:
// huge or fractional sizes are measured from the tags (23200.5 rasterised whole
// overran the library's buffer; 10000.5 took seconds and 400 MB) and drawn at
// the drawn size, at most the cache's largest side.
TEST(SpriteMeasure, AnyStatedSizeIsMeasuredWithoutRasterisingItWhole) {
  rt::App app(screentest::TestOptions());
  struct Case {
    const char* width;
    const char* height;
    int pixelWidth, pixelHeight;  // 0: refused
  };
  const Case cases[] = {
      {"23200.5", "23200.5", 23201, 23201},
      {"99999.5", "99999.5", 100000, 100000},
      {"1e6in", "1e6in", 96000000, 96000000},
      {"10000.5px", "3.5", 10001, 4},
      {"2in", "1.5cm", 192, 57},
      {"120000", "30pt", 120000, 40},
      {"1e999", "10", 0, 0},
      {"5e9", "5e9", 0, 0},
      {"50%", "50%", 0, 0},
  };
  rt::SoftwareTarget target(64, 64);
  ASSERT_TRUE(target.ok());
  const int largest = target.cache().MaxSpriteSide();
  EXPECT_LE(largest, rt::TextureCache::kMaxSpriteSide);
  for (const Case& c : cases) {
    const std::string svg = std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width=")") + c.width +
                            R"(" height=")" + c.height +
                            R"("><rect width="9" height="9" fill="#f00"/></svg>)";
    std::string error;
    rt::Sprite sprite = rt::Sprite::FromSvg("stated", svg, &error);
    if (c.pixelWidth == 0) {
      EXPECT_FALSE(sprite) << c.width;
      EXPECT_TRUE(error.starts_with("sprite stated: the SVG states")) << error;
      continue;
    }
    ASSERT_TRUE(sprite) << c.width << ": " << error;
    EXPECT_EQ(sprite.rect(), (rt::Rect{0, 0, float(c.pixelWidth), float(c.pixelHeight)})) << c.width;
    for (int side : {48, 100000}) {
      SDL_Texture* texture = target.cache().Sprite(*sprite.asset(), side, side);
      ASSERT_NE(texture, nullptr) << c.width << " drawn at " << side;
      int w = 0, h = 0;
      rt::TextureCache::Query(texture, nullptr, &w, &h);
      EXPECT_LE(std::max(w, h), std::min(side, largest) + 1) << c.width << " drawn at " << side;
    }
  }
}

}  // namespace

// Art that fills its rect, asked at a size a fraction of a pixel off its shape
// (a 1080 x 1920 background on a 780 x 1387 canvas), covers every row and column:
// a partly covered last row showed as a dark line where a scrolling background wraps.
TEST(SpriteMeasure, ArtAskedAtAlmostItsShapeCoversTheWholeSurface) {
  rt::App app(screentest::TestOptions());
  const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="1920">)"
                          R"(<rect width="1080" height="1920" fill="#38f"/></svg>)";
  for (auto [width, height] : {std::pair{780, 1387}, std::pair{781, 1387}, std::pair{540, 960}}) {
    SDL_Surface* surface = rt::RasteriseSvg(svg, width, height);
    ASSERT_NE(surface, nullptr);
    ASSERT_GE(surface->w, width);
    ASSERT_GE(surface->h, height);
    ASSERT_EQ(surface->format->BytesPerPixel, 4);
    SDL_LockSurface(surface);
    auto alphaAt = [&](int x, int y) {
      Uint8 r, g, b, a;
      Uint32 pixel = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                      y * surface->pitch + x * 4);
      SDL_GetRGBA(pixel, surface->format, &r, &g, &b, &a);
      return a;
    };
    EXPECT_EQ(alphaAt(width / 2, height - 1), 255) << width << "x" << height << ": the last row";
    EXPECT_EQ(alphaAt(width - 1, height / 2), 255) << width << "x" << height << ": the last column";
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
  }
}

// A number beyond a float's range is read as infinity, and a gradient holding
// one crashed the SVG library's rasteriser: such art is broken at load, naming
// the number. Large numbers a float holds, and colours that look like numbers,
// still load.
TEST(SpriteMeasure, ANumberBeyondAFloatIsBrokenArt) {
  rt::App app(screentest::TestOptions());
  auto document = [](const std::string& gradient) {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><defs>)" + gradient +
           R"svg(<stop offset="0" stop-color="#fff"/></defs><rect width="16" height="16" fill="url(#g)"/></svg>)svg";
  };
  const std::pair<std::string, std::string> refused[] = {
      {R"(<radialGradient id="g" cx="01e999.5" r="0.5">)", "01e999"},
      {R"(<linearGradient id="g" x1="-1e999" x2="1">)", "1e999"},
      {R"(<radialGradient id="g" r=")" + std::string(45, '9') + R"(">)", std::string(45, '9')},
      {R"svg(<linearGradient id="g" gradientTransform="matrix(1 0 0 1 0.5-2E400 0)">)svg", "-2E400"},
  };
  for (const auto& [gradient, number] : refused) {
    std::string error;
    EXPECT_FALSE(rt::Sprite::FromSvg("huge", document(gradient), &error)) << gradient;
    EXPECT_EQ(error, "sprite huge: the number " + number + " is too large to draw") << gradient;
  }
  for (const char* gradient : {R"(<linearGradient id="g" x1="3e38" x2="1">)",
                               R"(<linearGradient id="g" x1="0" x2="1" color="#1e999a">)"}) {
    std::string error;
    EXPECT_TRUE(rt::Sprite::FromSvg("large", document(gradient), &error)) << error;
  }
}
