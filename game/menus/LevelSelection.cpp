/*
 * Switches between two panels and starts the endless or the level scene. The chosen mode and level
 * are written to the GameManager, which carries them into the loaded scene, so nothing is passed
 * to the scene directly.
 */
#include "game/menus/LevelSelection.h"

#include "engine/data/Fields.h"
#include "game/core/GameManager.h"
#include "game/core/GameSceneManager.h"
#include "game/core/PlayerPrefManager.h"

namespace skybolt {

void LevelSelection::Start() {
  SetActive(modeSelection, true);
  SetActive(levelSelection, false);
}

void LevelSelection::LevelModeSelected() {
  // Picking the level mode loads nothing yet; the scene starts once LevelSelected gets a number.
  if (GameManager* gm = GameManager::gameManagerInstance()) gm->gameMode = GAME_MODE::LEVEL_MODE;
  SetActive(modeSelection, false);
  SetActive(levelSelection, true);
}

void LevelSelection::EndlessModeSelected() {
  if (GameManager* gm = GameManager::gameManagerInstance()) gm->gameMode = GAME_MODE::ENDLESS_MODE;
  GameSceneManager::LoadTheScene(endlessSceneIndex);
}

void LevelSelection::LevelSelected(int levelNumber) {
  // Button 3 stores index 2, matching the zero-based gameLevels list of LevelManager.
  if (GameManager* gm = GameManager::gameManagerInstance()) gm->currentLevel = levelNumber - 1;
  GameSceneManager::LoadTheScene(levelSceneIndex);
}

// currentLevel is left as it is: at 3, the level scene starts its fourth level and 4 is passed on
// as the unlocked number.
void LevelSelection::NextLevel() {
  GameSceneManager::LoadTheScene(levelSceneIndex);
  // The load happens at the end of the frame, so this write still lands.
  if (GameManager* gm = GameManager::gameManagerInstance())
    PlayerPrefManager::UnlockLevelsInPlayerPrefs(gm->currentLevel + 1);
}

void LevelSelection::MainMenuBack() { GameSceneManager::LoadTheScene(mainMenuSceneIndex); }

void LevelSelection::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("modeSelection", modeSelection);
  f.Field("levelSelection", levelSelection);
  f.Operation("LevelModeSelected", &LevelSelection::LevelModeSelected);
  f.Operation("EndlessModeSelected", &LevelSelection::EndlessModeSelected);
  f.Operation("LevelSelected", &LevelSelection::LevelSelected);
  f.Operation("NextLevel", &LevelSelection::NextLevel);
  f.Operation("MainMenuBack", &LevelSelection::MainMenuBack);
}

}  // namespace skybolt
