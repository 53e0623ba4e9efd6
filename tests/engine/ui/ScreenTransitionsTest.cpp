// Scene changes and dialogs ease in on screen only: the state is there on the
// frame it changes, the picture follows within a fraction of a second, and
// with reduced motion the picture is there at once too.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/ScreenTestScene.h"

using namespace screentest;

namespace {

class ScreenTransitionsTest : public ::testing::Test {
 protected:
  rt::App app{TestOptions()};
  rt::GameObject* canvas = nullptr;

  void SetUp() override { canvas = MakeCanvas(); }

  // A dialog over the whole screen with a white panel of 400 x 200 in the middle.
  rt::GameObject* MakeDialog() {
    rt::GameObject* dialog = MakeWidget("dialog", canvas, 0, 0, 1080, 1920);
    dialog->AddComponent<rt::Image>()->color = {0, 0, 0, 0.5f};
    dialog->AddComponent<rt::FocusGroup>();
    MakeWidget("panel", dialog, 340, 860, 400, 200)->AddComponent<rt::Image>()->color = rt::Color::White();
    return dialog;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app.Step();
  }
  static uint32_t At(int x, int y) { return Rgb(Draw().Pixel(x, y)); }
  static constexpr uint32_t kWhite = 0xFFFFFF;
};

TEST_F(ScreenTransitionsTest, ADialogIsOpenAtOnceAndItsPictureRisesIntoPlace) {
  rt::GameObject* dialog = MakeDialog();
  dialog->SetActive(false);
  Frames(2);
  dialog->SetActive(true);
  EXPECT_TRUE(dialog->activeInHierarchy());
  Frames(3);
  EXPECT_NE(At(540, 870), kWhite) << "the panel's top is not yet drawn in full";
  EXPECT_NE(At(540, 1075), 0u) << "the panel starts below its place";
  Frames(13);  // a quarter of a second after it opened
  EXPECT_EQ(At(540, 870), kWhite);
  EXPECT_EQ(At(540, 1075), 0u);
  // Closed and opened again, it pops again.
  dialog->SetActive(false);
  Frames(1);
  dialog->SetActive(true);
  Frames(1);
  EXPECT_NE(At(540, 870), kWhite);
}

TEST_F(ScreenTransitionsTest, ANewSceneFadesUpFromBlack) {
  std::string error;
  ASSERT_TRUE(rt::SceneManager::Current().LoadNow({"empty", -1, ""}, error)) << error;
  canvas = MakeCanvas();
  MakeWidget("sky", canvas, 0, 0, 1080, 1920)->AddComponent<rt::Image>()->color = rt::Color::White();
  Frames(1);
  const uint32_t first = At(540, 960);
  EXPECT_LT(first & 0xFF, 0x80u) << "mostly black on the first frame";
  Frames(20);
  EXPECT_EQ(At(540, 960), kWhite);
}

TEST_F(ScreenTransitionsTest, WithReducedMotionTheNewPictureIsThereAtOnce) {
  app.Get<rt::UiSystem>()->Transitions().SetMotionAllowed([] { return false; });
  std::string error;
  ASSERT_TRUE(rt::SceneManager::Current().LoadNow({"empty", -1, ""}, error)) << error;
  canvas = MakeCanvas();
  rt::GameObject* dialog = MakeDialog();
  Frames(1);
  EXPECT_TRUE(dialog->activeInHierarchy());
  EXPECT_EQ(At(540, 870), kWhite);
  EXPECT_EQ(At(540, 1075), 0u);
}

}  // namespace
