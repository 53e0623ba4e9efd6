// A sprite's natural size is read from the art's stated size when it states whole
// pixels, without rasterising it at full size; it must be what rasterising gives.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Sprite.h"
#include "tests/support/ScreenTestScene.h"

namespace {

rt::Rect Rasterised(const std::string& svg) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* surface = IMG_LoadSVG_RW(rw);
  SDL_RWclose(rw);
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

}  // namespace
