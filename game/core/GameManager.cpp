/*
 * Keeps the single game state object alive across scenes and guards access to its jet ownership
 * list. Awake settles which instance stays; PlayerPrefManager::LoadDataToGameManager then fills
 * the fields from the store, and SoundManager reads the two switches from here on each call.
 * Reflect exposes the state to the driver by field name.
 */
#include "game/core/GameManager.h"

#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "engine/device/Device.h"

namespace skybolt {

void GameManager::Awake() {
  canPlayerRestore = true;
  // The list stays empty until LoadDataToGameManager replaces it; before that
  // GetArrayListSingleValue returns 0, with a warning, for whatever index it is given.
  playerDataArraylist = {};
  if (!instance_.Claim(*this)) {
    rt::Destroy(gameObject());  // a second game state object goes whole, not only its component
    return;
  }
  rt::DontDestroyOnLoad(gameObject());
}

int GameManager::GetArrayListSingleValue(int index) const {
  // With the nine entries that LoadPlayerData builds, 0 to 8 are valid and 9 is logged and reads
  // as 0.
  if (index < 0 || static_cast<size_t>(index) >= playerDataArraylist.size()) {
    rt::Warn("GameManager: jet index {} is outside the ownership list of {} entries; it reads as locked",
             index, playerDataArraylist.size());
    return 0;
  }
  return playerDataArraylist[static_cast<size_t>(index)];
}

void GameManager::SetArrayListSingleValue(int index, int value) {
  // The test is > and not >= because the end of the list is a valid insert position, while one
  // step further would be undefined behaviour.
  if (index < 0 || static_cast<size_t>(index) > playerDataArraylist.size()) {
    rt::Warn("GameManager: cannot insert at jet index {} into an ownership list of {} entries", index,
             playerDataArraylist.size());
    return;
  }
  playerDataArraylist.insert(playerDataArraylist.begin() + index, value);
}

bool GameManager::NetworkConencted() const {
  return rt::Device::Reachability() != rt::NetworkReachability::NotReachable;
}

namespace {
// The controller's class lives with the gameplay code; the driver still sees
// which object it is through the handle alone.
rt::Ref<rt::GameObject> OwnerOf(rt::Handle handle) {
  // A null from Resolve stays null through dynamic_cast, so that case and an object that is no
  // Component both end as an empty reference.
  auto* component = dynamic_cast<rt::Component*>(rt::HandleTable::Resolve(handle));
  return component ? &component->gameObject() : nullptr;
}
}  // namespace

void GameManager::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("currentPlayerIndex", currentPlayerIndex);
  f.Field("earnedCoins", earnedCoins);
  f.Field("distanaceInMeter", distanaceInMeter);
  f.Field("highestDistanceInMeter", highestDistanceInMeter);
  f.Field("rocketCount", rocketCount);
  f.Field("currentLevel", currentLevel);
  f.Field("isAudioActive", isAudioActive);
  f.Field("deviceVibration", deviceVibration);
  f.Field("isGameInitialize", isGameInitialize);
  f.Field("canPlayerRestore", canPlayerRestore);
  f.Field("gamePause", gamePause);
  f.Field("gameMode", gameMode);
  f.Field("currentPlayerObject", currentPlayerObject);
  f.Field("playerDataArraylist", playerDataArraylist);
  // Set by the game controller itself; shown as its object.
  f.ReadOnly<rt::Ref<rt::GameObject>>("gm_gameContoller",
                                      [this] { return OwnerOf(gm_gameContoller.GetHandle()); });
}

void GameManager::ReflectStatics(rt::Fields& f) { f.ReadOnly("gameManagerInstance", instance_.ref()); }

}  // namespace skybolt
