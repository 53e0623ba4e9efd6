// A texture held as spans must copy exactly as the same texture held as
// pixels, in every copy mode the software renderer draws with.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/render/SoftBlit.h"

namespace {

using rt::PixelTarget;
using rt::SoftTexture;

// Flat art as rasterised art is: clear margins, runs of one colour (opaque and
// translucent), one colour at changing alpha (128 among them), noise.
std::vector<uint32_t> FlatArt(int w, int h, bool alpha, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<uint32_t> px(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    // Colour and alpha live outside the inner loop, so a pixel that picks no change repeats the
    // last state and runs form. Each row starts with a new colour at full alpha.
    uint32_t rgb = random() & 0xFFFFFF, a = 255;
    for (int x = 0; x < w; ++x) {
      const int pick = static_cast<int>(random() % 10);
      if (pick == 0) rgb = random() & 0xFFFFFF;                   // a new run of one colour
      if (pick == 1) a = alpha ? (random() % 3) * 127 + 1 : 255;  // 1, 128 or 255
      if (pick == 2 && alpha) a = random() & 0xFF;                // a soft edge
      // Picks 0 to 2 change the state that later pixels inherit, while noise (3) and a hole (4)
      // touch this pixel alone and the run goes on behind them. Noise fills all 32 bits, so opaque
      // art needs its top byte forced back to 255. Art with alpha also gets three clear columns at
      // either side.
      uint32_t p = (a << 24) | rgb;
      if (pick == 3) p = random();  // noise
      if (!alpha) p |= 0xFF000000;
      if (alpha && (x < 3 || x > w - 4 || pick == 4)) p = 0;
      px[static_cast<size_t>(y) * w + x] = p;
    }
  }
  return px;
}

std::vector<uint32_t> Under(int w, int h, bool alpha) {
  std::mt19937 random(99);
  std::vector<uint32_t> px(static_cast<size_t>(w) * h);
  for (uint32_t& p : px) p = (random() & 0xFFFFFF) | (alpha ? 0xFF000000 : 0);
  return px;
}

TEST(SoftBlitSpans, CopiesExactlyAsThePixelsTheyHold) {
  constexpr int kW = 40, kH = 23, kTargetW = 64, kTargetH = 48;
  const SDL_Color tints[] = {{255, 255, 255, 255}, {255, 255, 255, 128}, {255, 255, 255, 77},
                             {200, 90, 255, 255},  {10, 250, 130, 200},  {255, 255, 255, 0}};
  // Only x and y are read. The second place cuts the art at the left and top. The third cuts the
  // whole art at the right and bottom (38 + 40 > 64, 30 + 23 > 48), though the 25 x 9 part still
  // fits there.
  const SDL_Rect places[] = {{5, 6, 0, 0}, {-7, -3, 0, 0}, {38, 30, 0, 0}};
  const SDL_Rect clips[] = {{0, 0, kTargetW, kTargetH}, {9, 8, 20, 15}};
  const SDL_Rect sources[] = {{0, 0, kW, kH}, {3, 2, 25, 9}};
  uint32_t seed = 1;
  for (bool targetAlpha : {false, true})
    for (bool artAlpha : {true, false})
      for (bool blend : {true, false})
        for (const SDL_Color& c : tints)
          for (const SDL_Rect& place : places)
            for (const SDL_Rect& clip : clips)
              for (const SDL_Rect& src : sources) {
                const std::vector<uint32_t> art = FlatArt(kW, kH, artAlpha, ++seed);
                SoftTexture plain;
                plain.pixels = art.data();
                plain.pitch = plain.width = kW;
                plain.height = kH;
                plain.alpha = artAlpha;
                plain.FindRows();
                SoftTexture spans = plain;
                // With pixels and rows gone, this texture has only its spans to draw from, while
                // size and alpha stay as in the plain one.
                spans.pixels = nullptr;
                spans.rows.clear();
                spans.spans =
                    std::make_shared<rt::SpanImage>(rt::SpanImage::Encode(art.data(), kW, kH, kW, artAlpha));

                // Both buffers start from one background, since drawn is copied before anything is
                // painted.
                std::vector<uint32_t> expected = Under(kTargetW, kTargetH, targetAlpha), drawn = expected;
                PixelTarget target{expected.data(), kTargetW, kTargetW, kTargetH, targetAlpha, false};
                const rt::blend::Tint tint = rt::softblit::TintFor(plain, c);
                const bool ours = rt::softblit::Copy(target, clip, plain, src, place.x, place.y, tint, blend);
                target.pixels = drawn.data();
                // Accepting or declining must not depend on how the texture is held, so the return
                // values are compared before the pixels. The plain copy serves as the reference
                // for both.
                ASSERT_EQ(rt::softblit::Copy(target, clip, spans, src, place.x, place.y, tint, blend), ours);
                EXPECT_EQ(drawn, expected)
                    << "target alpha " << targetAlpha << " art alpha " << artAlpha << " blend " << blend
                    << " tint " << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << " at "
                    << place.x << "," << place.y << " clip " << clip.w << " source " << src.w;
              }
}

}  // namespace
