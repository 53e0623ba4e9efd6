// Frame animation and the hangar's lock icons swap sprites at run time; the
// camera shake moves the camera's transform. The next frame must show both.
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "tests/support/ScreenTestScene.h"

using namespace screentest;

namespace {

class SpriteSwap : public ::testing::Test {
 protected:
  // Members are initialised in declaration order, so the App exists before MakeCamera runs.
  rt::App app{TestOptions()};
  rt::Camera* camera = MakeCamera(5);  // 192 logical px per unit
};

TEST_F(SpriteSwap, ARendererShowsTheSpriteItWasLastGiven) {
  auto* go = rt::CreateObject("frame");
  go->transform().SetPosition({0, 0, 87});
  auto* sr = go->AddComponent<rt::SpriteRenderer>();
  rt::Sprite frames[] = {LoadSprite("red_square"), LoadSprite("white_square")};
  sr->sprite = frames[0];
  EXPECT_EQ(Rgb(Draw().Pixel(540, 960)), 0xFF0000u);
  sr->sprite = frames[1];
  EXPECT_EQ(Rgb(Draw().Pixel(540, 960)), 0xFFFFFFu);
  sr->sprite = frames[0];
  rt::SoftwareTarget& shot = Draw();
  EXPECT_EQ(Rgb(shot.Pixel(540, 960)), 0xFF0000u) << "back to the first frame";
  // Three draws showed two different arts, so a count of 3 would mean that going back to the first
  // frame rasterised it again.
  EXPECT_EQ(shot.cache().Rasterisations(), 2)
      << "each frame's art is rasterised once, however often it is shown";
}

TEST_F(SpriteSwap, AnImageShowsItsNewSpriteAndAnEmptyOneShowsItsColour) {
  auto* canvas = MakeCanvas();
  auto* lock = MakeWidget("lock", canvas, 100, 100, 200, 200);
  auto* image = lock->AddComponent<rt::Image>();
  image->sprite = LoadSprite("red_square");
  EXPECT_EQ(Rgb(Draw().Pixel(200, 200)), 0xFF0000u);
  image->sprite = LoadSprite("white_square");
  EXPECT_EQ(Rgb(Draw().Pixel(200, 200)), 0xFFFFFFu);
  // Blue differs from both earlier arts, so a leftover texture could not pass for the plain
  // colour.
  image->sprite = rt::Sprite();
  image->color = {0, 0, 1, 1};
  EXPECT_EQ(Rgb(Draw().Pixel(200, 200)), 0x0000FFu);
}

TEST_F(SpriteSwap, MovingTheCameraMovesTheWholeWorldOnScreen) {
  auto* go = rt::CreateObject("enemy");
  go->transform().SetPosition({0, 0, 87});
  go->AddComponent<rt::SpriteRenderer>()->sprite = LoadSprite("white_square");  // 0.64 units: 123 px
  // At 192 px per unit, 0.5 right and 0.25 down for the camera put the object 96 px left and 48 px
  // up, at (444, 912).
  camera->transform().SetPosition({0.5f, -0.25f, -10});                         // a shake offset
  rt::SoftwareTarget& shot = Draw();
  EXPECT_EQ(Rgb(shot.Pixel(540 - 96, 960 - 48)), 0xFFFFFFu) << "the world moves the other way";
  // This pixel tells the two camera places apart: 20 px right of the screen's centre is background
  // during the shake and inside the sprite once the camera is back.
  EXPECT_EQ(Rgb(shot.Pixel(540 + 20, 960)), 0x000000u);
  camera->transform().SetPosition({0, 0, -10});
  EXPECT_EQ(Rgb(Draw().Pixel(540 + 20, 960)), 0xFFFFFFu) << "back in place";
}

}  // namespace
