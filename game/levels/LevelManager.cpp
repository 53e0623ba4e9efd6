#include "game/levels/LevelManager.h"

#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "game/core/GameManager.h"

namespace skybolt {

void LevelManager::Start() {
  rt::Log("active the level number");
  GameManager* gm = GameManager::gameManagerInstance();
  if (!gm) return;
  if (gm->currentLevel >= lastLevelIndex) gm->currentLevel = lastLevelIndex;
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
