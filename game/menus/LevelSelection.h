#pragma once
// LevelSelection: the mode and level choice after the main menu. The mode panel
// offers the endless run, the level ladder and the way back; the level panel
// starts a level by its 1-based number. NextLevel is also bound on the
// level-complete dialog of the level run.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace skybolt {

class LevelSelection : public rt::Behaviour {
 public:
  rt::Ref<rt::GameObject> modeSelection;
  rt::Ref<rt::GameObject> levelSelection;

  void Start() override;
  void Reflect(rt::Fields& fields) override;

  void LevelModeSelected();
  void EndlessModeSelected();
  // `levelNumber` counts from 1, as printed on the level button.
  void LevelSelected(int levelNumber);
  // Plays the game state's currentLevel (already advanced by a won level), then
  // raises the stored "levelUnlocked" to it; no save of its own.
  void NextLevel();
  void MainMenuBack();

  static constexpr int endlessSceneIndex = 3;
  static constexpr int levelSceneIndex = 4;
  static constexpr int mainMenuSceneIndex = 1;
};

}  // namespace skybolt
