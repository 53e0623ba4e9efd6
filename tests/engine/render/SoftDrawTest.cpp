#include <gtest/gtest.h>

#include "engine/render/RenderContext.h"
#include "engine/render/SoftwareTarget.h"
#include "tests/support/ScreenTestScene.h"

using namespace screentest;

namespace {

// A frame mixing every kind of drawing, in an order where our blits and
// SDL's renderer take turns: the background in opaque strips (under which
// the clear is left out), tints, fades, turns, fills, a triangle fill, clips
// (an empty one included) and a stretched
// copy left to SDL.
void DrawFrame(rt::SoftwareTarget& target, bool own, const rt::Sprite& dot, const rt::Sprite& stripes) {
  int w = 0, h = 0;
  target.DrawableSize(w, h);
  rt::RenderContext c(target.renderer(), target.cache(), rt::Letterbox(w, h),
                      own ? target.PixelSurface() : nullptr);
  c.BeginFrame({0.1f, 0.2f, 0.3f, 1});
  c.DrawSprite(*stripes.asset(), {0, 200, 1080, 800}, rt::Color::White());
  c.DrawSprite(*stripes.asset(), {0, 1000, 1080, 400}, rt::Color::White());
  c.DrawSprite(*stripes.asset(), {0, 1400, 1080, 300}, {1, 1, 1, 0.5f});
  c.DrawSprite(*dot.asset(), {100, 100, 200, 200}, rt::Color::White());
  c.FillRect({150, 150, 300, 40}, {0.9f, 0.1f, 0.1f, 1}, 20);
  c.DrawSprite(*dot.asset(), {300, 300, 200, 200}, {1, 0.5f, 0.2f, 0.7f});
  c.DrawSprite(*dot.asset(), {500, 500, 200, 200}, rt::Color::White(), 33);
  c.DrawSprite(*stripes.asset(), {600, 900, 200, 200}, {0.5f, 1, 1, 1}, -71);
  c.FillRect({50, 1500, 600, 200}, {0.2f, 0.9f, 0.1f, 0.4f});
  c.FillRect({700, 1500, 0, 100}, {1, 1, 0, 1});
  c.ClipTo({2000, 2000, 10, 10});
  c.DrawSprite(*dot.asset(), {900, 100, 200, 200}, rt::Color::White());
  c.ClipTo({0, 0, 540, 960});
  c.DrawSprite(*dot.asset(), {440, 860, 200, 200}, {1, 1, 1, 0.6f});
  c.ClipToViewport();
  SDL_Texture* art = target.cache().Sprite(*dot.asset(), 50, 50);
  c.Copy(art, nullptr, {20, 400, 90, 70}, rt::Color::White());
  c.DrawSprite(*dot.asset(), {20, 1600, 200, 200}, rt::Color::White());
  c.EndFrame();
}

TEST(SoftDraw, FramesMatchSdlsRendererPixelForPixel) {
  rt::App app(TestOptions());
  const rt::Sprite dot = LoadSprite("dot"), stripes = LoadSprite("stripes");
  // The logical screen at a quarter, and a wider target with bars beside it.
  for (auto [w, h] : {std::pair{270, 480}, std::pair{330, 480}}) {
    rt::SoftwareTarget sdl(w, h), own(w, h);
    ASSERT_TRUE(sdl.ok() && own.ok());
    DrawFrame(sdl, false, dot, stripes);
    DrawFrame(own, true, dot, stripes);
    int differing = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) differing += sdl.Pixel(x, y) != own.Pixel(x, y);
    EXPECT_EQ(differing, 0) << w << "x" << h;
    EXPECT_NE(own.Pixel(w / 2, 100), sdl.Pixel(0, 0)) << "the frame was drawn";
  }
}

}  // namespace
