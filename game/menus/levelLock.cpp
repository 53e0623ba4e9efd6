/*
 * Reads the stored level count once in Start and turns it into open or closed buttons, with each
 * lock mark set opposite to its button.
 */
#include "game/menus/levelLock.h"

#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "engine/ui/Button.h"
#include "game/core/PlayerPrefManager.h"

namespace skybolt {

void levelLock::Start() {
  levelUnlocked = PlayerPrefManager::GetLevelUnlockedInPlayerPrefs();
  if (locks.size() < levels.size())
    rt::Warn("levelLock on {}: {} level buttons but only {} lock marks", gameObject().name(), levels.size(),
             locks.size());
  // All levels close first, then the reached ones open: a count of 3 with five buttons opens
  // indexes 0 to 2 and leaves 3 and 4 locked.
  for (size_t i = 0; i < levels.size(); ++i) SetLevel(i, false);
  for (size_t i = 0; static_cast<int>(i) < levelUnlocked && i < levels.size(); ++i) SetLevel(i, true);
}

void levelLock::SetLevel(size_t index, bool open) {
  if (rt::Button* button = levels[index].Get()) button->interactable = open;
  // A button without its own mark still opens and closes.
  if (index < locks.size()) SetActive(locks[index], !open);
}

void levelLock::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("levelUnlocked", levelUnlocked);
  f.Field("levels", levels);
  f.Field("locks", locks);
}

}  // namespace skybolt
