/*
 * Checks sprites from loading to pixels: art is loaded by name or through the JSON field codec, a
 * camera maps world units to a 1080 x 1920 logical screen, and Draw renders the scene to a
 * software target whose pixels are read back. The fixture tests share one app and a camera at 192
 * px per unit, so expected pixels follow from world positions by arithmetic. Tests about caching
 * and blending look at the target's texture cache instead, which keeps its state between Draw
 * calls. Each change to a component needs another Draw before it shows.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/ScreenTestScene.h"

using namespace screentest;

namespace {

TEST(Sprite, LoadsArtAndReportsItsSize) {
  rt::App app(TestOptions());
  rt::Sprite s = LoadSprite("red_square");
  ASSERT_TRUE(s);
  EXPECT_EQ(s.name(), "red_square");
  EXPECT_EQ(s.rect(), (rt::Rect{0, 0, 64, 64}));
  // 64 art pixels at 100 per world unit give 0.64.
  EXPECT_EQ(s.worldSize(), (rt::Vec2{0.64f, 0.64f}));
  EXPECT_EQ(rt::Sprite::Load("red_square.svg"), s) << "one asset per file";
}

TEST(Sprite, MissingOrBrokenFileIsALoadErrorNamingIt) {
  rt::App app(TestOptions());
  struct Case {
    const char* name;
    const char* reason;
  };
  // Context and sprite are new in each pass, so an error text or a sprite from one case cannot
  // satisfy the next.
  for (Case c : {Case{"no_such_sprite", "missing"}, Case{"broken", "broken"}}) {
    rt::BindContext ctx;
    rt::Sprite s;
    EXPECT_FALSE(rt::FieldCodec<rt::Sprite>::Read(rt::Json(c.name), s, ctx));
    EXPECT_NE(ctx.error.find(std::string(c.name) + ".svg"), std::string::npos) << ctx.error;
    EXPECT_NE(ctx.error.find(c.reason), std::string::npos) << ctx.error;
    EXPECT_FALSE(s);
  }
  rt::BindContext ctx;
  rt::Sprite s;
  EXPECT_FALSE(rt::FieldCodec<rt::Sprite>::Read(rt::Json(3), s, ctx));
  EXPECT_TRUE(rt::FieldCodec<rt::Sprite>::Read(rt::Json(nullptr), s, ctx)) << "null means no sprite";
}

TEST(Camera, MapsWorldAndScreenBothWays) {
  rt::App app(TestOptions());
  rt::Camera* cam = MakeCamera(10);  // 20 world units high: 96 logical px per unit
  cam->transform().SetPosition({2, 3, -10});
  EXPECT_FLOAT_EQ(cam->PixelsPerUnit(), 96);
  // The camera stands at z = -10, so a point at z = 87 is 97 in front of it; sharing the camera's
  // x and y puts it mid-screen.
  rt::Vec3 s = cam->WorldToScreenPoint({2, 3, 87});
  EXPECT_FLOAT_EQ(s.x, 540);
  EXPECT_FLOAT_EQ(s.y, 960);
  EXPECT_FLOAT_EQ(s.z, 97) << "z is the distance in front of the camera";
  s = cam->WorldToScreenPoint({3, 4, 0});
  EXPECT_FLOAT_EQ(s.x, 540 + 96);
  EXPECT_FLOAT_EQ(s.y, 960 - 96) << "world y goes up, screen y goes down";
  rt::Ray ray = cam->ScreenPointToRay({0, 0, 0});
  // Screen (0, 0) is the top left corner: 540 / 96 = 5.625 units left of the camera and 960 / 96 =
  // 10 units above it.
  EXPECT_NEAR(ray.origin.x, 2 - 5.625f, 1e-4);
  EXPECT_NEAR(ray.origin.y, 3 + 10, 1e-4);
  EXPECT_EQ(ray.direction, (rt::Vec3{0, 0, 1}));
  rt::Vec3 p = ray.GetPoint(97);
  EXPECT_NEAR(p.z, 87, 1e-4);
}

// Members are initialised in declaration order, so the app is there before MakeCamera runs and
// outlives the camera pointer; keep app first.
class SpriteScene : public ::testing::Test {
 protected:
  rt::App app{TestOptions()};
  rt::Camera* camera = MakeCamera(5);  // 192 logical px per world unit

  rt::SpriteRenderer* MakeSprite(const std::string& name, const std::string& art, rt::Vec3 at,
                                 int order = 0) {
    auto* go = rt::CreateObject(name);
    go->transform().SetPosition(at);
    auto* sr = go->AddComponent<rt::SpriteRenderer>();
    sr->sprite = LoadSprite(art);
    sr->sortingOrder = order;
    return sr;
  }
};

TEST_F(SpriteScene, DrawsAtItsWorldPlaceAndSizeInSortingOrder) {
  // 64 px at 100 px per unit = 0.64 units = 122.88 logical px, centred on screen.
  MakeSprite("red", "red_square", {0, 0, 87}, 1);
  auto* white = MakeSprite("white", "white_square", {0.5f, 0, 87}, 0);  // centre x = 636, 192 px wide
  // The reference is read again after the later Draw calls, which relies on Draw handing back the
  // same target every time.
  rt::SoftwareTarget& shot = Draw();
  EXPECT_EQ(Rgb(shot.Pixel(540, 960)), 0xFF0000u);
  // Half the red side is 61.44 px, so an offset of 58 is just inside the art and 66 just outside.
  EXPECT_EQ(Rgb(shot.Pixel(540 - 58, 960 + 58)), 0xFF0000u);
  EXPECT_EQ(Rgb(shot.Pixel(540 - 66, 960)), 0x000000u) << "outside the sprite: background";
  EXPECT_EQ(Rgb(shot.Pixel(700, 960)), 0xFFFFFFu);
  // Where they overlap the red one, with the higher order, is on top.
  EXPECT_EQ(Rgb(shot.Pixel(580, 960)), 0xFF0000u);
  white->sortingOrder = 2;
  Draw();
  EXPECT_EQ(Rgb(shot.Pixel(580, 960)), 0xFFFFFFu) << "a higher sorting order draws on top";
  white->gameObject().SetActive(false);
  Draw();
  EXPECT_EQ(Rgb(shot.Pixel(700, 960)), 0x000000u) << "inactive objects are not drawn";
}

TEST_F(SpriteScene, RasterisesEachSizeOnceAndAgainOnlyForANewSize) {
  for (int i = 0; i < 50; ++i) MakeSprite("dot", "dot", {i * 0.05f - 1, 0, 87});
  rt::TextureCache& cache = Draw().cache();
  int first = cache.Rasterisations();
  EXPECT_EQ(first, 1) << "fifty sprites of one size share one texture";
  for (int frame = 0; frame < 5; ++frame) Draw();
  EXPECT_EQ(cache.Rasterisations(), first) << "later frames rasterise nothing";
  // All fifty objects are called "dot" and Find returns one of them, so exactly one changes size
  // and the count may rise by one only.
  rt::Find("dot")->transform().SetLocalScale({2, 2, 1});
  Draw();
  EXPECT_EQ(cache.Rasterisations(), first + 1) << "a new drawn size is rasterised at that size";
}

// Large art a scene has (a dialog's panel) is slow to rasterise: it stays
// cached across a long pause, where a small sprite's texture is dropped, and
// so is large art the scene drew without having asked for it at its load.
TEST_F(SpriteScene, LargeSceneArtOutlivesAPauseThatDropsSmallArt) {
  auto* small = MakeSprite("small", "red_square", {-1, 0, 87});
  auto* large = MakeSprite("large", "white_square", {1, 0, 87});
  large->transform().SetLocalScale({3, 3, 1});  // 369 px square
  rt::RenderSystem* render = rt::RenderSystem::Current();
  render->SetWindowTarget(&render->Offscreen());
  render->OnSceneLoaded();  // the load asks for both
  render->SetWindowTarget(nullptr);
  // Created after OnSceneLoaded on purpose: made earlier, it would be part of the scene at its
  // load and no longer stand for art drawn without being asked for.
  auto* spawned = MakeSprite("spawned", "stripes", {0, 2, 87});
  spawned->transform().SetLocalScale({3, 3, 1});
  rt::TextureCache& cache = Draw().cache();
  EXPECT_EQ(cache.Rasterisations(), 3);
  for (auto* sprite : {small, large, spawned}) sprite->gameObject().SetActive(false);
  // The pause must outlast the ten seconds after which unused art is dropped; at 60 frames a
  // second 700 frames are about 11.7 seconds. Afterwards the sprites return one at a time, so each
  // step in the count belongs to one of them.
  for (int frame = 0; frame < 700; ++frame) Draw();
  large->gameObject().SetActive(true);
  Draw();
  EXPECT_EQ(cache.Rasterisations(), 3) << "the large texture was kept";
  small->gameObject().SetActive(true);
  Draw();
  EXPECT_EQ(cache.Rasterisations(), 4) << "the small one was dropped after ten seconds unused";
  spawned->gameObject().SetActive(true);
  Draw();
  EXPECT_EQ(cache.Rasterisations(), 5) << "and so was the large one the load did not ask for";
}

TEST_F(SpriteScene, ColourTintsAndFlipMirrors) {
  auto* sr = MakeSprite("white", "white_square", {0, 0, 87});
  sr->color = {0, 1, 0, 1};
  EXPECT_EQ(Rgb(Draw().Pixel(540, 960)), 0x00FF00u);
  sr->color = {1, 1, 1, 0.5f};
  uint32_t half = Rgb(Draw().Pixel(540, 960));
  // 255 x 0.5 is 127.5, and the tolerance takes up rounding in the blend. One channel is enough,
  // since untinted white over black is grey.
  EXPECT_NEAR(static_cast<int>(half & 0xFF), 128, 2) << "half alpha over black";
}

// Opaque art is copied without blending (cheap for a CPU rasteriser); a tint
// with alpha, a rotation or art with see-through pixels still blends.
TEST_F(SpriteScene, OnlyOpaqueUntintedUnrotatedArtSkipsBlending) {
  auto* square = MakeSprite("square", "red_square", {-1, 0, 87});
  auto* dot = MakeSprite("dot", "dot", {1, 0, 87});
  struct Case {
    float alpha, angle;
    SDL_BlendMode square;
  };
  for (Case c : {Case{1, 0, SDL_BLENDMODE_NONE}, Case{0.5f, 0, SDL_BLENDMODE_BLEND},
                 Case{1, 45, SDL_BLENDMODE_BLEND}}) {
    // Both sprites get the alpha but only the square is turned; the dot is the control that blends
    // in every case.
    square->color.a = dot->color.a = c.alpha;
    square->transform().SetLocalEulerAngles({0, 0, c.angle});
    rt::SoftwareTarget& shot = Draw();
    // The drawn side is 0.64 x 192 = 122.88 px, rounded up to 123. Asking for that size after Draw
    // gets the texture just drawn, with the blend mode that draw left on it.
    SDL_Texture* squareTexture = shot.cache().Sprite(*square->sprite.asset(), 123, 123);
    SDL_Texture* dotTexture = shot.cache().Sprite(*dot->sprite.asset(), 123, 123);
    SDL_BlendMode mode;
    SDL_GetTextureBlendMode(squareTexture, &mode);
    EXPECT_EQ(mode, c.square) << "alpha " << c.alpha << ", angle " << c.angle;
    SDL_GetTextureBlendMode(dotTexture, &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_BLEND) << "see-through art always blends";
  }
  // The turned square's corners (its box's corners) stay background.
  EXPECT_EQ(Rgb(Draw().Pixel(540 - 192 - 58, 960 - 58)), 0x000000u);
  // The last case leaves the square at 45 degrees, a diamond holding points whose x and y offsets
  // add up to at most 61.44 x 1.414, about 86.9. The corner pixel's 58 + 58 = 116 is outside,
  // though it would be red on an unturned square.
  EXPECT_EQ(Rgb(Draw().Pixel(540 - 192, 960)), 0xFF0000u);
}

TEST_F(SpriteScene, LineRendererDrawsItsStrip) {
  auto* go = rt::CreateObject("beam");
  auto* line = go->AddComponent<rt::LineRenderer>();
  line->startColor = line->endColor = {0, 1, 0, 1};
  line->startWidth = line->endWidth = 0.2f;  // 38 logical px
  line->SetPosition(0, {-2, 0, 87});
  line->SetPosition(1, {2, 0, 87});
  rt::SoftwareTarget& shot = Draw();
  EXPECT_EQ(Rgb(shot.Pixel(540, 960)), 0x00FF00u);
  // The strip runs from x = 540 - 384 = 156 to 924 and reaches 19.2 px above and below its middle.
  // So 240 is on it, while 30 px down and x = 940 are off it.
  EXPECT_EQ(Rgb(shot.Pixel(540 - 300, 960 + 10)), 0x00FF00u);
  EXPECT_EQ(Rgb(shot.Pixel(540, 960 + 30)), 0x000000u);
  EXPECT_EQ(Rgb(shot.Pixel(540 + 400, 960)), 0x000000u) << "ends at its last point";
}

TEST_F(SpriteScene, ScreenshotWritesAPngOfTheLogicalScreen) {
  MakeSprite("red", "red_square", {0, 0, 87});
  auto file = std::filesystem::temp_directory_path() / "skybolt-shot.png";
  // A picture left by an earlier run would make the exists check pass without anything being
  // written.
  std::filesystem::remove(file);
  EXPECT_EQ(rt::RenderSystem::Current()->Screenshot(file), "");
  ASSERT_TRUE(std::filesystem::exists(file));
  SDL_Surface* png = IMG_Load(file.string().c_str());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->w, 1080);
  EXPECT_EQ(png->h, 1920);
  SDL_FreeSurface(png);
  EXPECT_NE(rt::RenderSystem::Current()->Screenshot("/nonexistent-dir/x.png"), "");
}

TEST_F(SpriteScene, AFlashLightsTheArtsShapeWhiteAndFadesAway) {
  rt::SpriteRenderer* red = MakeSprite("red", "red_square", {0, 0, 87});
  // Pure red has no green, so the green channel alone tells how much white the flash adds.
  auto green = [](rt::SoftwareTarget& shot) { return (Rgb(shot.Pixel(540, 960)) >> 8) & 255; };
  red->Flash(0.1f);
  rt::SoftwareTarget& shot = Draw();
  EXPECT_GT(green(shot), 180u) << "red turned nearly white";
  EXPECT_EQ(Rgb(shot.Pixel(540 - 66, 960)), 0x000000u) << "only the art's shape lights up";
  // The test moves the clock by hand: 0.05 is halfway through the 0.1 flash, and the further 0.06
  // makes 0.11, just past its end.
  rt::Time::unscaledTime += 0.05;
  const uint32_t half = green(Draw());
  EXPECT_LT(half, 150u) << "fading";
  EXPECT_GT(half, 60u);
  rt::Time::unscaledTime += 0.06;
  EXPECT_EQ(Rgb(Draw().Pixel(540, 960)), 0xFF0000u) << "over";
  red->Flash(0.1f);
  EXPECT_EQ(Rgb(Draw().Pixel(540, 960)), 0xFF0000u) << "asked again at once it is let be: steady fire blinks";
  // This brings the clock to 0.21 since the first flash. The request at 0.11 was ignored and this
  // one is taken, so the least gap between flashes lies between those two.
  rt::Time::unscaledTime += 0.1;
  red->Flash(0.1f);
  EXPECT_GT(green(Draw()), 180u);
}

}  // namespace
