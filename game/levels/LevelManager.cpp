#include "game/levels/LevelManager.h"

#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerPrefManager.h"

namespace skybolt {

void LevelManager::Start() {
  rt::Log("active the level number");
  GameManager* gm = GameManager::gameManagerInstance();
  if (!gm) return;
  if (gm->currentLevel >= lastLevelIndex) gm->currentLevel = lastLevelIndex;
  waitingForTutorial_ = TutorialPending();
  if (!waitingForTutorial_) ActivateCurrentLevel();
}

void LevelManager::Update() {
  if (!waitingForTutorial_ || TutorialPending()) return;
  waitingForTutorial_ = false;
  ActivateCurrentLevel();
}

// The run's controller marks the tutorial as seen only when its button closes
// it, so this reads the same whichever of the two started first.
bool LevelManager::TutorialPending() {
  PlayerPrefManager* prefs = PlayerPrefManager::Instance();
  return prefs && prefs->GetGamePlayTutorialInPlayerPrefs() == 0;
}

void LevelManager::ActivateCurrentLevel() {
  GameManager* gm = GameManager::gameManagerInstance();
  if (!gm) return;
  const int index = gm->currentLevel;
  rt::GameObject* level =
      index >= 0 && index < static_cast<int>(gameLevels.size()) ? gameLevels[index].Get() : nullptr;
  if (!level) {
    // A level the scene does not lay out: say so instead of leaving an empty sky.
    rt::Error("LevelManager on {}: no level object for level index {}", gameObject().name(), index);
    return;
  }
  level->SetActive(true);
}

void LevelManager::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("gameLevels", gameLevels);
}

}  // namespace skybolt
