#pragma once
// Whether the first-run gameplay tutorial has been shown (stored value 2). The
// spawner and the fireball alerts start on their own only then; otherwise the
// tutorial's end starts them.
#include "engine/store/KeyValueStore.h"

namespace skybolt {

inline bool GameplayTutorialShown() {
  const rt::KeyValueStore* store = rt::KeyValueStore::Current();
  return store && store->GetInt("gameplaytutorial", 0) == 2;
}

}  // namespace skybolt
