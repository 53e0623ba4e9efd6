// The mode and level selection scene: which level buttons open for a stored
// "levelUnlocked", the two panels, the scene each choice loads, and the unlock
// rule of the next-level control.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/menus/LevelSelection.h"
#include "tests/game/core/GameCoreFixture.h"

namespace skybolt::test {
namespace {

// Opens the selection scene with a chosen stored value, works it by queued pointer events or a
// direct call, and reads the active scene, the panels and the game state. The value has to be
// stored before the scene loads, because the buttons open according to it. Build indexes tell
// where a choice led: 1 is the main menu, 2 this scene, 3 the endless run and 4 the level run.
// Levels count from 1 in button names and from 0 in currentLevel when a button sets it.
class LevelSelectionTest : public GameCoreFixture {
 protected:
  // The selection scene with a live game state, as the main menu leaves it.
  void OpenSelection(std::optional<int> storedUnlocked) {
    StartApp(-1);
    // With no value given the key stays absent, which is a case of its own and not the same as a
    // stored 0.
    if (storedUnlocked) Store().SetInt("levelUnlocked", *storedUnlocked);
    gm_ = Make<GameManager>("GameManager");
    rt::SceneManager::LoadScene(2);
    Frames(2);
    ASSERT_EQ(rt::SceneManager::GetActiveScene().name, "selection");
  }
  // A press and release at the widget's centre, through the input queue.
  void Tap(const std::string& name) {
    rt::GameObject* go = rt::Find(name);
    ASSERT_NE(go, nullptr) << name << " is not on screen";
    rt::Vec2 at = go->GetComponent<rt::RectTransform>()->WorldCenter();
    // Press and release are queued together at one point, and the frames that follow deal with
    // both.
    rt::InputSystem::Current()->Enqueue({rt::InputEvent::Type::PointerDown, at});
    rt::InputSystem::Current()->Enqueue({rt::InputEvent::Type::PointerUp, at});
    Frames(2);
  }
  // FindAny also reaches inactive objects, which is needed because the level panel is off while
  // the mode panel shows. The result is not checked for null, so the level must be 1 to 6.
  bool Open(int level) {
    return rt::World::Current()
        .FindAny("level_" + std::to_string(level))
        ->GetComponent<rt::Button>()
        ->interactable;
  }
  bool LockShown(int level) {
    return rt::World::Current().FindAny("lock_" + std::to_string(level))->activeSelf();
  }
  int SceneIndex() const { return rt::SceneManager::GetActiveScene().buildIndex; }
  bool Active(const char* name) { return rt::World::Current().FindAny(name)->activeSelf(); }

  GameManager* gm_ = nullptr;
};

// A missing value counts as 1, values below zero open nothing, and 40 opens the six buttons there
// are.
TEST_F(LevelSelectionTest, TheStoredValueOpensThatManyLevelsFromTheFirst) {
  struct Case {
    std::optional<int> stored;
    int open;  // levels 1..open can be pressed
  } cases[] = {{std::nullopt, 1}, {1, 1}, {3, 3}, {0, 0}, {-4, 0}, {6, 6}, {40, 6}};
  for (const Case& c : cases) {
    OpenSelection(c.stored);
    for (int level = 1; level <= 6; ++level) {
      bool open = level <= c.open;
      // The -999 only marks a missing value in the message.
      EXPECT_EQ(Open(level), open) << "stored " << c.stored.value_or(-999) << ", level " << level;
      EXPECT_EQ(LockShown(level), !open) << "stored " << c.stored.value_or(-999) << ", level " << level;
    }
    EXPECT_EQ(rt::LogSinks::ErrorCount(), 0) << "a value above the buttons touches nothing beyond them";
  }
}

TEST_F(LevelSelectionTest, TheModePanelComesFirstAndEndlessNeverShowsTheLevels) {
  OpenSelection(3);
  EXPECT_TRUE(Active("modeSelection"));
  EXPECT_FALSE(Active("levelSelection"));
  // Set to the other mode first, so that ENDLESS_MODE at the end can only come from the press.
  gm_->gameMode = GAME_MODE::LEVEL_MODE;
  bool levelPanelSeen = false;
  rt::GameObject* endless = rt::Find("EndlessModeSelected");
  ASSERT_NE(endless, nullptr);
  rt::Vec2 at = endless->GetComponent<rt::RectTransform>()->WorldCenter();
  rt::InputSystem::Current()->Enqueue({rt::InputEvent::Type::PointerDown, at});
  rt::InputSystem::Current()->Enqueue({rt::InputEvent::Type::PointerUp, at});
  // Tap would run two frames unseen, so the events are queued by hand and each frame is looked at.
  // The scene is checked again after the frame, because the panel may be gone once another scene
  // is active.
  for (int frame = 0; frame < 3 && SceneIndex() == 2; ++frame) {
    Frames(1);
    if (SceneIndex() == 2) levelPanelSeen |= Active("levelSelection");
  }
  EXPECT_FALSE(levelPanelSeen);
  EXPECT_EQ(SceneIndex(), 3);
  EXPECT_EQ(gm_->gameMode, GAME_MODE::ENDLESS_MODE);
}

TEST_F(LevelSelectionTest, LevelModeOpensTheGridAndAnOpenButtonStartsItsLevel) {
  OpenSelection(3);
  Tap("LevelModeSelected");
  EXPECT_EQ(gm_->gameMode, GAME_MODE::LEVEL_MODE);
  EXPECT_FALSE(Active("modeSelection"));
  EXPECT_TRUE(Active("levelSelection"));

  Tap("level_5");  // locked: the press is caught and nothing happens
  EXPECT_EQ(SceneIndex(), 2);
  // Had the locked button worked, this would be 4; the open level_3 below sets 2.
  EXPECT_EQ(gm_->currentLevel, 0);

  Tap("level_3");
  EXPECT_EQ(SceneIndex(), 4);
  EXPECT_EQ(gm_->currentLevel, 2);
}

TEST_F(LevelSelectionTest, BackFromEitherPanelGoesToTheMainMenu) {
  for (bool fromLevels : {false, true}) {
    OpenSelection(std::nullopt);
    if (fromLevels) Tap("LevelModeSelected");
    Tap("MainMenuBack");
    EXPECT_EQ(SceneIndex(), 1) << "from the level panel: " << fromLevels;
  }
}

// The new value is currentLevel + 1 if that is higher than the stored one: stored 1 with
// currentLevel 2 gives 3, while stored 5 with currentLevel 1 stays 5. There is no cap at six, so
// currentLevel 6 stores 7.
TEST_F(LevelSelectionTest, NextLevelRaisesTheStoredValueOnlyWhenLower) {
  struct Case {
    std::optional<int> stored;
    int currentLevel;
    int expected;
  } cases[] = {{std::nullopt, 1, 2}, {2, 1, 2}, {1, 2, 3}, {5, 1, 5}, {std::nullopt, 6, 7}};
  for (const Case& c : cases) {
    OpenSelection(c.stored);
    gm_->currentLevel = c.currentLevel;
    rt::Find("selection_script")->GetComponent<LevelSelection>()->NextLevel();
    // Read before the next frame: the store is already written when NextLevel returns, while the
    // scene is checked one frame later.
    EXPECT_EQ(Store().GetInt("levelUnlocked", -1), c.expected)
        << "stored " << c.stored.value_or(-999) << ", currentLevel " << c.currentLevel;
    Frames(1);
    EXPECT_EQ(SceneIndex(), 4);
    EXPECT_EQ(gm_->currentLevel, c.currentLevel) << "the level to play is the one already named";
  }
}

}  // namespace
}  // namespace skybolt::test
