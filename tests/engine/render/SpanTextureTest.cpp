// The software renderer keeps sprites and text as spans; SDL's own paths (a
// stretched copy) and turned copies get plain pixels while they need them.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/RenderContext.h"
#include "engine/render/SoftwareTarget.h"
#include "tests/support/ScreenTestScene.h"

using namespace screentest;

namespace {

TEST(SpanTexture, APlainCopyIsMadeForSdlOnceAndGoesWhenUnused) {
  rt::App app(TestOptions());
  rt::SoftwareTarget target(200, 200);
  rt::TextureCache& cache = target.cache();
  rt::Sprite dot = LoadSprite("dot");
  SDL_Texture* texture = cache.Sprite(*dot.asset(), 100, 80);
  // This record is read again after the plain copy is made and after it is dropped, so it has to
  // stay in place as long as the texture does.
  const rt::SoftTexture* soft = rt::TextureCache::Soft(texture);
  ASSERT_TRUE(soft && soft->spans);
  const size_t compact = cache.SpriteBytes();
  // Plain pixels at this size would take 4 * 100 * 80 = 32000 bytes.
  EXPECT_LT(compact, size_t{4} * 100 * 80);

  SDL_Texture* plain = cache.ForSdl(texture);
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(plain, texture);
  EXPECT_EQ(cache.ForSdl(texture), plain) << "made once";
  int w = 0, h = 0;
  ASSERT_TRUE(rt::TextureCache::Query(plain, nullptr, &w, &h));
  EXPECT_EQ(w, 100);
  EXPECT_EQ(h, 80);
  ASSERT_NE(soft->pixels, nullptr) << "turned copies read the same pixels";
  std::vector<uint32_t> row(100);
  for (int y = 0; y < 80; ++y) {
    soft->spans->DecodeRow(y, row.data());
    // Here pitch counts pixels, not bytes: it indexes 32-bit words directly.
    for (int x = 0; x < 100; ++x) ASSERT_EQ(soft->pixels[y * soft->pitch + x], row[x]) << x << "," << y;
  }
  // The plain copy is counted in full beside the spans, which adds exactly 32000 bytes.
  EXPECT_EQ(cache.SpriteBytes(), compact + size_t{4} * 100 * 80);

  // Nothing asks for the plain copy during these frames. The 60 beyond the keep time leave room
  // for a cache that doesn't drop it on the very first frame allowed.
  for (uint64_t frame = 0; frame <= rt::TextureCache::kPlainKeepFrames + 60; ++frame) cache.EndFrame();
  EXPECT_EQ(cache.SpriteBytes(), compact) << "the plain copy goes once unused, the spans stay";
  EXPECT_EQ(soft->pixels, nullptr);
  EXPECT_NE(cache.ForSdl(texture), nullptr) << "and comes back when needed";
}

// A stretched copy is SDL's: it draws the art from its plain copy.
TEST(SpanTexture, AStretchedCopyDrawsTheArt) {
  rt::App app(TestOptions());
  rt::SoftwareTarget target(200, 200);
  rt::Sprite square = LoadSprite("red_square");
  // Made at 50x50 but copied to 120x90 below, so a 1:1 copy of the spans cannot serve.
  SDL_Texture* texture = target.cache().Sprite(*square.asset(), 50, 50);
  rt::RenderContext context(target.renderer(), target.cache(), rt::Letterbox(200, 200), target.surface());
  context.BeginFrame(rt::Color::Black());
  context.Copy(texture, nullptr, {20, 30, 120, 90}, rt::Color::White());
  context.EndFrame();
  // The mask drops the top byte, leaving only colour. 80,75 is the centre of the copied rectangle,
  // 20 + 60 and 30 + 45.
  EXPECT_EQ(target.Pixel(80, 75) & 0xFFFFFF, 0xFF0000u);
  // The rectangle ends before column 140, so column 150 must still show the black clear.
  EXPECT_EQ(target.Pixel(150, 75) & 0xFFFFFF, 0x000000u);
}

}  // namespace
