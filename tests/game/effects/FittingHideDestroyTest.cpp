// Sprite fitting to the canvas, timed hide, timed destroy.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasScaler.h"
#include "game/effects/DestroyObject.h"
#include "game/effects/HideObject.h"
#include "game/effects/ResizeSpriteRenderer.h"
#include "tests/game/effects/EffectsFixture.h"

namespace skybolt::test {
namespace {

// Checks three separate effects: a sprite scaled to match a canvas, an object that hides after a
// delay, and one that is destroyed after a delay. The fitting arithmetic is tested first on plain
// numbers and then through the component with a camera and a canvas. The timed tests step the
// app's frames and place their checks just before and just after a call is due.
class FittingHideDestroyTest : public EffectsFixture {};

TEST_F(FittingHideDestroyTest, CanvasFactorBlendsTheRatiosLinearly) {
  struct Case {
    float match;
    float factor;
  };
  // Width ratio 2 (1200 / 600), height ratio 4 (3200 / 800).
  const Case cases[] = {{0, 2}, {1, 4}, {0.5f, 3}, {0.25f, 2.5f}, {-1, 2}, {2, 4}};
  // The factor is 2 + (4 - 2) x match, so 0.25 gives 2.5. Values outside 0 to 1 are clamped: -1
  // counts as 0 and 2 as 1. A blend of logarithms would give about 2.83 at 0.5 instead of 3.
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(ResizeSpriteRenderer::CanvasScaleFactor({1200, 3200}, {600, 800}, c.match), c.factor)
        << "match " << c.match;
  for (float match : {0.0f, 0.3f, 1.0f})
    EXPECT_FLOAT_EQ(ResizeSpriteRenderer::CanvasScaleFactor({600, 800}, {600, 800}, match), 1) << match;
}

TEST_F(FittingHideDestroyTest, FittedScaleOfTheWorkedExampleIsOneAndDegenerateInputsGiveNone) {
  // The canvas factor is 1, so the target is 90 of 800 pixels. The view is 2 x 4 = 8 units high,
  // which makes that 0.9 units, and the sprite is 90 / 100 = 0.9 units high, hence a scale of 1.
  ResizeSpriteRenderer::Inputs in;
  in.screenPixels = {600, 800};
  in.referenceResolution = {600, 800};
  in.match = 0.5f;
  in.pixelHeightOnCanvas = 90;
  in.cameraPixelHeight = 800;
  in.orthographicSize = 4;
  in.spritePixelHeight = 90;
  in.spritePixelsPerUnit = 100;
  EXPECT_FLOAT_EQ(ResizeSpriteRenderer::FittedScale(in), 1);

  // Works on a copy, so each case has exactly one bad value.
  auto broken = [&](auto change) {
    ResizeSpriteRenderer::Inputs b = in;
    change(b);
    return ResizeSpriteRenderer::FittedScale(b);
  };
  // Each of these zeros would be a divisor; the result is a plain 0 rather than infinity or NaN.
  EXPECT_EQ(broken([](auto& b) { b.referenceResolution = {0, 0}; }), 0);
  EXPECT_EQ(broken([](auto& b) { b.spritePixelHeight = 0; }), 0);
  EXPECT_EQ(broken([](auto& b) { b.cameraPixelHeight = 0; }), 0);
}

TEST_F(FittingHideDestroyTest, ResizeSpriteRendererFollowsTheCameraEveryFrame) {
  rt::GameObject* cameraObject =
      MakeWith<rt::Camera>("Main Camera", [](rt::Camera& c) { c.orthographicSize = 11; });
  rt::GameObject* canvas = MakeWith<rt::CanvasScaler>("canvas", [](rt::CanvasScaler& s) {
    s.referenceResolution = {1080, 1920};
    // Only the height ratio counts, so the screen height cancels out and the expected scale needs
    // no screen size.
    s.matchWidthOrHeight = 1;
  });
  rt::Sprite sprite = Square("icon", 90);
  rt::GameObject* go = MakeWith<rt::SpriteRenderer, ResizeSpriteRenderer>(
      "coin_icon", [&](rt::SpriteRenderer& r, ResizeSpriteRenderer& fit) {
        r.sprite = sprite;
        fit.matchCanvas = canvas->GetComponent<rt::CanvasScaler>();
        fit.cameraMain = cameraObject->GetComponent<rt::Camera>();
      });
  Frames(2);
  // 90 canvas units of 1920 on a view 22 units high, for a sprite 0.9 units high.
  float expected = 90.0f / 1920 * 22 / 0.9f;
  EXPECT_NEAR(go->transform().localScale().y, expected, 1e-4f);
  EXPECT_NEAR(go->transform().localScale().x, expected, 1e-4f);
  // Half the view height must halve the scale, about 1.146 to 0.573, which a scale computed once
  // at the start would miss.
  cameraObject->GetComponent<rt::Camera>()->orthographicSize = 5.5f;
  Frames(1);
  EXPECT_NEAR(go->transform().localScale().z, expected / 2, 1e-4f);
}

TEST_F(FittingHideDestroyTest, HideObjectHidesAfterEachShowingAndAStaleCallStillActs) {
  struct Case {
    float delay;
    int framesUntilHidden;
  };
  // At 60 frames a second 0.49 s is 29.4 frames, so the hide lands on frame 30. A delay of 0 still
  // takes one frame.
  for (Case c : {Case{0, 1}, Case{0.49f, 30}}) {
    rt::GameObject* go = MakeWith<HideObject>("notice", [&](HideObject& h) { h.delayToHide = c.delay; });
    Frames(c.framesUntilHidden - 1);
    EXPECT_TRUE(go->activeSelf()) << c.delay;
    Frames(1);
    EXPECT_FALSE(go->activeSelf()) << "delay " << c.delay << " hides within frame " << c.framesUntilHidden;
    go->SetActive(true);
    Frames(c.framesUntilHidden);
    EXPECT_FALSE(go->activeSelf()) << "each showing schedules a new hide";
    rt::Destroy(go);
    Frames(1);
  }

  // Hidden early by someone else and shown again: the first, never cancelled
  // call hides it on its own time, earlier than the new showing asks.
  rt::GameObject* go = MakeWith<HideObject>("notice", [](HideObject& h) { h.delayToHide = 1; });
  Seconds(0.2);
  go->SetActive(false);
  Seconds(0.2);
  go->SetActive(true);
  Seconds(0.5);
  // This is 0.9 s after the first showing. The second showing came at 0.4 s and by itself would
  // last until 1.4 s.
  EXPECT_TRUE(go->activeSelf());
  Seconds(0.15);
  EXPECT_FALSE(go->activeSelf()) << "the call of the first showing acted at 1 s";
  // This third showing, at 1.05 s, would last until 2.05 s, but the second one's call falls
  // between the checks at 1.35 s and 1.45 s.
  go->SetActive(true);
  Seconds(0.3);
  EXPECT_TRUE(go->activeSelf());
  Seconds(0.1);
  EXPECT_FALSE(go->activeSelf()) << "and the second showing's call at 1.4 s";
}

TEST_F(FittingHideDestroyTest, DestroyObjectRemovesTheTreeOnceAfterItStarts) {
  rt::GameObject* go =
      MakeWith<DestroyObject>("explosion", [](DestroyObject& d) { d.destroyDelayValue = 0.5f; });
  rt::GameObject* child = rt::World::Current().CreateObject("spark", &go->transform());
  // These references turn false once their objects are destroyed, so they can be tested afterwards
  // where the raw pointers could not.
  rt::Ref<rt::GameObject> root(go), leaf(child);
  Seconds(0.25);
  go->SetActive(false);
  Seconds(0.1);
  go->SetActive(true);  // enabling again does not restart the delay
  Seconds(0.1);
  // The checks fall at 0.45 s and 0.55 s around the 0.5 s delay. A delay restarted at 0.35 s would
  // have kept the tree until 0.85 s.
  EXPECT_TRUE(root);
  Seconds(0.1);
  EXPECT_FALSE(root);
  EXPECT_FALSE(leaf);
}

}  // namespace
}  // namespace skybolt::test
