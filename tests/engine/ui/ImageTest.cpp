/*
 * Draws widgets with the software renderer and reads single pixels back to check fills, texture
 * offsets, canvas order, colour blending, anchoring, text and font lookup. Tests build widgets on
 * the fixture's canvas, set fields, then call Draw(), and a change shows only in a frame drawn
 * after it. A target reference taken from the first Draw() is read again after later ones, so each
 * call must render into the same target. Some tests read the counters of that target's cache to
 * prove that work was skipped or reused, which pixels alone can't show.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/ScreenTestScene.h"

using namespace screentest;

namespace {

class WidgetScene : public ::testing::Test {
 protected:
  rt::App app{TestOptions()};
  // Members initialise in declaration order, so the app is already running when the canvas is
  // made, and it is destroyed last. GoogleTest builds a new fixture for each test, so widgets and
  // cache counts don't carry over.
  rt::GameObject* canvas = MakeCanvas();

  // A 200 x 200 image at (100, 100) on the logical screen.
  rt::Image* MakeImage(const std::string& art) {
    auto* go = MakeWidget("image", canvas, 100, 100, 200, 200);
    auto* image = go->AddComponent<rt::Image>();
    // An empty name leaves the sprite unset, for tests of an image that has only a colour.
    if (!art.empty()) image->sprite = LoadSprite(art);
    return image;
  }
  // Whether the pixel at (x, y) of a fresh frame is drawn (not background).
  static bool Lit(rt::SoftwareTarget& shot, int x, int y) { return Rgb(shot.Pixel(x, y)) != 0; }
};

TEST_F(WidgetScene, ImageFillsItsRectangleOverTheWorld) {
  MakeImage("white_square");
  rt::SoftwareTarget& shot = Draw();
  EXPECT_TRUE(Lit(shot, 100, 100));
  // The rectangle is half-open: 100 + 200 gives 300, so column and row 299 are the last ones drawn
  // and 300 is already outside.
  EXPECT_TRUE(Lit(shot, 299, 299));
  EXPECT_FALSE(Lit(shot, 300, 200));
  EXPECT_FALSE(Lit(shot, 99, 200));
}

TEST_F(WidgetScene, HorizontalAndVerticalFillShowTheRightPart) {
  rt::Image* image = MakeImage("white_square");
  image->type = rt::ImageType::Filled;
  // A quarter of 200 px is a strip 50 px wide. From the left it covers x 100 to 149, so 110 is lit
  // and 160 dark; from the right it covers 250 to 299, so 290 is lit and 240 dark. The vertical
  // rows use the same numbers on y.
  image->SetFillAmount(0.25f);
  struct Case {
    rt::FillMethod method;
    int origin;
    int litX, litY, darkX, darkY;  // a pixel inside the shown quarter, one outside
  };
  const Case cases[] = {
      {rt::FillMethod::Horizontal, 0, 110, 200, 160, 200},  // from the left
      {rt::FillMethod::Horizontal, 1, 290, 200, 240, 200},  // from the right
      {rt::FillMethod::Vertical, 0, 200, 290, 200, 240},    // from the bottom
      {rt::FillMethod::Vertical, 1, 200, 110, 200, 160},    // from the top
  };
  for (const Case& c : cases) {
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    rt::SoftwareTarget& shot = Draw();
    // Method and origin go into the message because the rows share these two lines, and a failure
    // would not otherwise tell which row it came from.
    EXPECT_TRUE(Lit(shot, c.litX, c.litY)) << static_cast<int>(c.method) << "/" << c.origin;
    EXPECT_FALSE(Lit(shot, c.darkX, c.darkY)) << static_cast<int>(c.method) << "/" << c.origin;
  }
  image->SetFillAmount(0);
  EXPECT_FALSE(Lit(Draw(), 110, 200)) << "an empty fill draws nothing";
  image->SetFillAmount(1.7f);
  // The setter clamps, so reading the amount back gives 1 and not 1.7.
  EXPECT_FLOAT_EQ(image->fillAmount(), 1) << "fill is clamped to 0..1";
}

TEST_F(WidgetScene, RadialFillSweepsClockwiseFromItsOrigin) {
  rt::Image* image = MakeImage("white_square");
  image->type = rt::ImageType::Filled;
  image->fillMethod = rt::FillMethod::Radial360;
  image->fillOrigin = 2;  // top
  image->SetFillAmount(0.25f);
  // Quadrants around the centre (200, 200).
  const int topRight[2] = {260, 140}, bottomRight[2] = {260, 260}, bottomLeft[2] = {140, 260},
            topLeft[2] = {140, 140};
  // A quarter turn clockwise from the top covers just the top-right quadrant. Each probe lies 60
  // px from the centre on both axes, well away from the quadrant borders.
  rt::SoftwareTarget& shot = Draw();
  EXPECT_TRUE(Lit(shot, topRight[0], topRight[1]));
  EXPECT_FALSE(Lit(shot, bottomRight[0], bottomRight[1]));
  EXPECT_FALSE(Lit(shot, topLeft[0], topLeft[1]));

  image->SetFillAmount(0.75f);
  // The returned reference can be dropped, since shot already refers to the target that receives
  // the new frame.
  Draw();
  EXPECT_TRUE(Lit(shot, bottomLeft[0], bottomLeft[1]));
  // Three quarters of a clockwise turn leave the top-left quadrant as the last one dark.
  EXPECT_FALSE(Lit(shot, topLeft[0], topLeft[1]));

  image->fillClockwise = false;
  image->SetFillAmount(0.25f);
  Draw();
  EXPECT_TRUE(Lit(shot, topLeft[0], topLeft[1])) << "counter-clockwise goes left from the top";
  EXPECT_FALSE(Lit(shot, topRight[0], topRight[1]));
}

TEST_F(WidgetScene, TextureOffsetScrollsTheArtDownAndWraps) {
  // stripes: red top half, blue bottom half.
  rt::Image* image = MakeImage("stripes");
  // Every call draws a whole frame, so a new offset takes effect at the next probe without a
  // separate Draw().
  auto colourAt = [&](int y) { return Rgb(Draw().Pixel(200, y)); };
  EXPECT_EQ(colourAt(120), 0xFF0000u);
  EXPECT_EQ(colourAt(280), 0x0000FFu);
  image->material().mainTextureOffset = {0, 0.25f};  // art moves down by 50 px, the bottom wraps to the top
  // The image spans y 100 to 299, with red on 100 to 199 at first. Moved down by 50, red covers
  // 150 to 249, and the blue pushed out below fills 100 to 149.
  EXPECT_EQ(colourAt(120), 0x0000FFu);
  EXPECT_EQ(colourAt(170), 0xFF0000u);
  EXPECT_EQ(colourAt(240), 0xFF0000u);
  EXPECT_EQ(colourAt(260), 0x0000FFu);
  image->material().mainTextureOffset = {0, 3.25f};
  EXPECT_EQ(colourAt(120), 0x0000FFu) << "only the fraction counts";
  EXPECT_EQ(colourAt(170), 0xFF0000u);
  image->material().mainTextureOffset = {0, -0.25f};  // negative scrolls up
  // Moved up by 50, red keeps only 100 to 149 and its other half wraps to 250 to 299, with blue
  // between them.
  EXPECT_EQ(colourAt(120), 0xFF0000u);
  EXPECT_EQ(colourAt(230), 0x0000FFu);
  EXPECT_EQ(colourAt(290), 0xFF0000u);
}

TEST_F(WidgetScene, CameraCanvasDrawsBehindTheWorldAndOverlayOverIt) {
  MakeCamera(5);
  auto* sprite = rt::CreateObject("enemy");
  sprite->transform().SetPosition({0, 0, 87});
  sprite->AddComponent<rt::SpriteRenderer>()->sprite = LoadSprite("red_square");  // around (540, 960)
  auto* back = MakeCanvas("background_canvas");
  // The render mode puts this canvas behind the sprites; the fixture's canvas keeps its default
  // mode and serves as the overlay.
  back->GetComponent<rt::Canvas>()->renderMode = rt::RenderMode::ScreenSpaceCamera;
  auto* full = MakeWidget("background", back, 0, 0, 1080, 1920);
  full->AddComponent<rt::Image>()->color = {0, 0, 1, 1};
  rt::SoftwareTarget& shot = Draw();
  EXPECT_EQ(Rgb(shot.Pixel(540, 960)), 0xFF0000u) << "the sprite covers the background";
  EXPECT_EQ(Rgb(shot.Pixel(10, 10)), 0x0000FFu);
  // Covers x 500 to 599 and y 900 to 999, so it includes the sprite pixel probed before.
  auto* hud = MakeWidget("hud", canvas, 500, 900, 100, 100);
  hud->AddComponent<rt::Image>()->color = {0, 1, 0, 1};
  Draw();
  EXPECT_EQ(Rgb(shot.Pixel(540, 960)), 0x00FF00u) << "the overlay covers the sprite";
}

// Under an opaque full-screen colour (an ad) nothing is drawn, not even
// rasterised; what is over it is. A see-through one hides nothing.
TEST_F(WidgetScene, OpaqueFullScreenColourHidesWhatIsUnderIt) {
  MakeCamera(5);
  auto* sprite = rt::CreateObject("enemy");
  sprite->transform().SetPosition({0, 0, 87});
  sprite->AddComponent<rt::SpriteRenderer>()->sprite = LoadSprite("red_square");
  MakeImage("white_square");  // a dialog under the ad
  auto* ad = MakeCanvas("ad_canvas");
  // The higher sorting order places the whole ad canvas above the dialog's canvas.
  ad->GetComponent<rt::Canvas>()->sortingOrder = 10;
  auto* cover = MakeWidget("cover", ad, 0, 0, 1080, 1920)->AddComponent<rt::Image>();
  cover->color = {0, 0, 1, 1};
  MakeWidget("close", ad, 500, 900, 100, 100)->AddComponent<rt::Image>()->color = {0, 1, 0, 1};
  rt::SoftwareTarget& shot = Draw();
  // The cover and the close widget are drawn in this frame and the count still stays 0, so plain
  // colours don't add to it; only sprite art does.
  EXPECT_EQ(shot.cache().Rasterisations(), 0) << "neither the sprite nor the dialog was drawn";
  EXPECT_EQ(Rgb(shot.Pixel(10, 10)), 0x0000FFu);
  EXPECT_EQ(Rgb(shot.Pixel(540, 950)), 0x00FF00u) << "the widget over the cover is drawn";
  cover->color.a = 0.9f;
  Draw();
  // The two are the sprite's red square and the dialog's white square, each rasterised for the
  // first time now.
  EXPECT_EQ(shot.cache().Rasterisations(), 2) << "a see-through cover hides nothing";
  // Row 1000 is just below the close widget, whose last row is 999, so this reads the cover
  // blended with what is under it.
  EXPECT_NE(Rgb(shot.Pixel(540, 1000)), 0x0000FFu);
}

TEST_F(WidgetScene, ImageWithoutSpriteIsItsColour) {
  rt::Image* image = MakeImage("");
  image->color = {0, 0, 1, 1};
  EXPECT_EQ(Rgb(Draw().Pixel(150, 150)), 0x0000FFu);
}

// A translucent colour blends over what is below, to its last row and column
// (the software renderer draws it in tiles).
TEST_F(WidgetScene, TranslucentColourBlendsOverItsWholeRectangle) {
  auto* go = MakeWidget("dim", canvas, 10, 20, 700, 1300);
  go->AddComponent<rt::Image>()->color = {0, 0, 1, 0.5f};
  rt::SoftwareTarget& shot = Draw();
  // The first two points are the first and last pixel of the rectangle: 10 + 700 - 1 = 709 and 20
  // + 1300 - 1 = 1319. Half of 255 is about 128 in the low byte, which holds blue, and the
  // tolerance of 2 allows for rounding.
  for (auto [x, y] : {std::pair{10, 20}, std::pair{709, 1319}, std::pair{300, 700}})
    EXPECT_NEAR(static_cast<int>(shot.Pixel(x, y) & 0xFF), 128, 2) << x << ", " << y;
  EXPECT_EQ(Rgb(shot.Pixel(710, 700)), 0u);
  EXPECT_EQ(Rgb(shot.Pixel(300, 1320)), 0u);
  // A colour fading every frame keeps a bounded set of tiles, not one per frame.
  auto* image = go->GetComponent<rt::Image>();
  // Red differs in each of the 100 frames, so a cache that kept a tile for every colour would grow
  // past the limit below.
  for (int frame = 0; frame < 100; ++frame) {
    image->color = {frame / 100.0f, 0, 1, 0.5f};
    Draw();
  }
  EXPECT_LE(shot.cache().SolidTiles(), 17);
}

TEST_F(WidgetScene, AnchorsPivotAndScalerPlaceWidgets) {
  // Reference 540 x 960 on the 1080 x 1920 screen: every canvas unit is 2 px.
  auto* scaler = canvas->GetComponent<rt::CanvasScaler>();
  scaler->referenceResolution = {540, 960};
  auto* go = rt::World::Current().CreateObject("corner", &canvas->transform());
  auto* rect = go->AddComponent<rt::RectTransform>();
  rect->anchorMin = rect->anchorMax = {1, 1};  // bottom-right corner
  rect->pivot = {1, 1};
  rect->sizeDelta = {50, 25};
  rect->SetAnchoredPosition({-10, -10});
  go->AddComponent<rt::Image>();
  // Nothing is drawn in this test, so layout is run by hand before the corners are read.
  app.Get<rt::UiSystem>()->Layout();
  rt::Vec3 corners[4];
  rect->GetWorldCorners(corners);
  // At 2 px a unit, the offset of 10 becomes 20 px and the size 50 x 25 becomes 100 x 50, which
  // gives (960, 1850) to (1060, 1900).
  EXPECT_EQ(corners[1].xy(), (rt::Vec2{1080 - 20 - 100, 1920 - 20 - 50})) << "top-left";
  EXPECT_EQ(corners[3].xy(), (rt::Vec2{1080 - 20, 1920 - 20})) << "bottom-right";
  EXPECT_EQ(rect->anchoredPosition(), (rt::Vec2{-10, -10}));
  // Moving by the transform moves the widget; the anchored position follows.
  go->transform().SetPosition(go->transform().position() + rt::Vec3{-40, 0, 0});
  // The move of -40 is in screen pixels, or -20 canvas units at scale 2, so x goes from -10 to
  // -30.
  EXPECT_EQ(rect->anchoredPosition(), (rt::Vec2{-30, -10}));

  scaler->matchWidthOrHeight = 0.5f;
  scaler->referenceResolution = {1080, 960};  // width ratio 1, height ratio 2: log blend gives sqrt 2
  // A plain average of the two ratios would give 1.5, which this tolerance rejects.
  EXPECT_NEAR(scaler->ScaleFactor(), std::sqrt(2.0f), 1e-5);
}

TEST_F(WidgetScene, TextRendersOnceUntilItChanges) {
  auto* go = MakeWidget("label", canvas, 100, 400, 600, 100);
  auto* text = go->AddComponent<rt::Text>();
  text->text = "1234 M";
  text->fontSize = 60;
  text->alignment = rt::TextAnchor::MiddleCenter;
  rt::SoftwareTarget& shot = Draw();
  int lit = 0;
  for (int x = 100; x < 700; x += 2)
    for (int y = 400; y < 500; y += 2) lit += Lit(shot, x, y);
  EXPECT_GT(lit, 50) << "glyphs were drawn";
  EXPECT_FALSE(Lit(shot, 110, 405)) << "centred text leaves the corner empty";
  // Taken after the first frame, so the checks below count only renders caused by later changes.
  int renders = shot.cache().TextRenders();
  Draw();
  Draw();
  EXPECT_EQ(shot.cache().TextRenders(), renders) << "unchanged text is cached";
  text->text = "1235 M";
  Draw();
  EXPECT_EQ(shot.cache().TextRenders(), renders + 1);
  text->color = {1, 0, 0, 1};
  Draw();
  EXPECT_EQ(shot.cache().TextRenders(), renders + 1) << "a colour change only tints";
}

TEST_F(WidgetScene, FontFamiliesComeFromTheAssetsFolder) {
  // This text belongs to no game object; finding the font file needs only its family and style.
  rt::Text text;
  struct Case {
    const char* family;
    rt::FontStyle style;
    const char* file;
  };
  // A family without a regular weight maps Normal to its Bold file and Bold to ExtraBold, and an
  // unknown family falls back to OpenSans.
  const Case cases[] = {{"OpenSans", rt::FontStyle::Normal, "OpenSans-Regular.ttf"},
                        {"OpenSans", rt::FontStyle::Bold, "OpenSans-Bold.ttf"},
                        {"LeagueSpartan", rt::FontStyle::Normal, "LeagueSpartan-Bold.otf"},
                        {"LeagueSpartan", rt::FontStyle::Bold, "LeagueSpartan-ExtraBold.otf"},
                        {"NoSuchFamily", rt::FontStyle::Normal, "OpenSans-Regular.ttf"}};
  for (const Case& c : cases) {
    text.font = c.family;
    text.fontStyle = c.style;
    const std::filesystem::path file = text.FontFile();
    EXPECT_EQ(file.filename(), c.file) << c.family;
    EXPECT_EQ(file.parent_path().filename(), "fonts") << c.family;
    EXPECT_TRUE(std::filesystem::exists(file)) << file;
  }
}

TEST_F(WidgetScene, HeadingDrawsItsOutlineAndShadowUnderTheLetters) {
  auto* go = MakeWidget("heading", canvas, 100, 400, 800, 200);
  auto* text = go->AddComponent<rt::Text>();
  text->text = "IIII";
  text->fontSize = 120;
  text->font = "LeagueSpartan";
  text->alignment = rt::TextAnchor::MiddleCenter;
  text->color = {1, 0, 0, 1};
  text->outlineWidth = 6;
  text->outlineColor = {0, 0, 1, 1};
  // Positive y points down the screen, so the shadow falls below the letters.
  text->shadowOffset = {0, 40};
  text->shadowColor = {0, 1, 0, 1};
  rt::SoftwareTarget& shot = Draw();
  int red = 0, blue = 0, green = 0, greenBelowRed = 0;
  for (int x = 100; x < 900; ++x) {
    // Reset for each column, so green counts as below red only when a letter pixel lies higher in
    // the same column.
    bool redAbove = false;
    for (int y = 400; y < 600; ++y) {
      const uint32_t c = Rgb(shot.Pixel(x, y));
      // Only exact colours are counted; blended pixels at the glyph edges match none of the three.
      red += c == 0xFF0000;
      blue += c == 0x0000FF;
      green += c == 0x00FF00;
      redAbove = redAbove || c == 0xFF0000;
      greenBelowRed += redAbove && c == 0x00FF00;
    }
  }
  EXPECT_GT(red, 500) << "the letters";
  EXPECT_GT(blue, 200) << "the outline around them";
  EXPECT_GT(greenBelowRed, 200) << "the shadow, offset downwards, where the letters leave it uncovered";
  EXPECT_GT(green, greenBelowRed - 1);
  const int renders = shot.cache().TextRenders();
  Draw();
  EXPECT_EQ(shot.cache().TextRenders(), renders) << "letters and outline are both cached";
}

}  // namespace
