// The background load and its progress bar.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/core/LoadingManager.h"
#include "tests/game/core/GameCoreFixture.h"
#include "tests/support/WarningCapture.h"

namespace skybolt::test {
namespace {

// Runs a background load frame by frame and watches the panel and bar that the loader was given.
// The loader, panel and bar all live in the starting scene, so the switch that ends a load
// destroys them too.
class LoadingManagerTest : public GameCoreFixture {
 protected:
  // The panel and bar are assigned after construction has finished, so LoadLevel may be called
  // only on the returned loader. Both raw pointers are invalid once the scene switches.
  LoadingManager* MakeLoader() {
    auto* loader = Make<LoadingManager>("loading_manager");
    panel_ = rt::CreateObject("loadingPanel");
    panel_->SetActive(false);
    bar_ = rt::CreateObject("loadingBar")->AddComponent<rt::Image>();
    loader->loadingPanel = panel_;
    loader->loadingBar = bar_;
    return loader;
  }
  rt::GameObject* panel_ = nullptr;
  rt::Image* bar_ = nullptr;
};

TEST_F(LoadingManagerTest, TheBarIsFullWhenTheSceneIsRead) {
  struct Case {
    float progress, fill;
  };
  // The fill is progress divided by 0.9 and held between 0 and 1: 0.45 gives 0.5, 0.9 gives 1, and
  // 1 would give about 1.11 but stays at 1.
  for (Case c : {Case{0, 0}, Case{0.45f, 0.5f}, Case{0.9f, 1}, Case{1, 1}, Case{-0.1f, 0}})
    EXPECT_FLOAT_EQ(LoadingManager::BarFill(c.progress), c.fill) << c.progress;
}

TEST_F(LoadingManagerTest, ShowsThePanelAndFillsTheBarUntilTheSceneSwitches) {
  struct Case {
    bool byName;
  };
  for (Case c : {Case{false}, Case{true}}) {
    StartApp(1);
    LoadingManager* loader = MakeLoader();
    if (c.byName)
      loader->LoadLevel(std::string("game_play_level"));
    else
      loader->LoadLevel(4);
    EXPECT_TRUE(panel_->activeSelf());
    EXPECT_FLOAT_EQ(bar_->fillAmount(), 0);

    std::vector<float> fills;
    rt::Ref<rt::Image> bar = bar_;
    // The limit of ten frames keeps a load that never ends from hanging the test.
    for (int frame = 0; frame < 10 && rt::SceneManager::GetActiveScene().buildIndex == 1; ++frame) {
      Frames(1);
      // In the frame of the switch the bar is already gone, so the last recorded fill comes from
      // the frame before it.
      if (bar) fills.push_back(bar->fillAmount());
    }
    EXPECT_EQ(rt::SceneManager::GetActiveScene().buildIndex, 4);
    ASSERT_GE(fills.size(), 3u);
    for (size_t i = 1; i < fills.size(); ++i) EXPECT_GE(fills[i], fills[i - 1]);
    EXPECT_FLOAT_EQ(fills.back(), 1);  // full before the switch
    EXPECT_FALSE(bar) << "the loading scene is gone";
  }
}

TEST_F(LoadingManagerTest, AnUnknownSceneEndsTheLoadWithoutASwitch) {
  StartApp(1);
  LoadingManager* loader = MakeLoader();
  rt::test::WarningCapture errors;
  loader->LoadLevel(std::string("nowhere"));
  // Time enough for a switch to happen if one were pending. The panel stays up, since a failed
  // load does not hide it.
  Frames(5);
  EXPECT_EQ(rt::SceneManager::GetActiveScene().buildIndex, 1);
  EXPECT_TRUE(panel_->activeSelf());
  EXPECT_EQ(errors.Last(), "LoadSceneAsync: no scene named 'nowhere'");
}

}  // namespace
}  // namespace skybolt::test
