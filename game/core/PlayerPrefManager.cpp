/*
 * Moves the player's progress between the key-value store and the game state held by GameManager.
 * On a new install InitThePlayerPrefsForFirstTime has to run before LoadDataToGameManager, because
 * a missing ownership key reads as 0 and even jet 1 would load as locked. From then on the game
 * state and the store are separate copies: the plain setters change the store alone, and
 * SaveCoinDistanceToPlayerPrefs carries distance and coins back. Among these methods the first-run
 * setup is the only one that saves, so callers of the others must follow with PrefDataSave.
 */
#include "game/core/PlayerPrefManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/GameManager.h"

namespace skybolt {

void PlayerPrefManager::Awake() {
  // A later instance has to leave here, before the next call, or its object would be carried into
  // every following scene beside the first one's.
  if (!instance_.Claim(*this)) return;
  // It holds no changing state, but every scene reaches it through Instance().
  rt::DontDestroyOnLoad(gameObject());
}

void PlayerPrefManager::InitThePlayerPrefsForFirstTime() {
  if (GetInt(initPref) != 0) return;
  rt::Log("Pref one time only");
  SetInt(initPref, 1);
  // Jet 1 is the starter and is stored as owned, under the key "jetPlayerPref1"; jets 2 to 9 start
  // locked.
  for (int jet = 1; jet <= numberOfPlayers; ++jet) SetInt(JetKey(jet), jet == 1 ? 1 : 0);
  // Zero suits the two switches as well: they store 0 for on, so a new player starts with sound
  // and vibration enabled.
  for (const std::string* key :
       {&privacyPolicyOneTimePref, &rocketMissilePref, &audioOnOffPref, &vibrationOnOffPref, &totalCoinsPref,
        &highDistanceInMeterPref, &mainMenuTutorialPref, &gamePlayTutorialPref})
    SetInt(*key, 0);
  PrefDataSave();
}

// Overwrites the matching fields of the game state, so coins or distance gained since the last
// SaveCoinDistanceToPlayerPrefs are lost. GameManager must have claimed its instance first;
// otherwise nothing is loaded and only the warning tells.
void PlayerPrefManager::LoadDataToGameManager() {
  GameManager* gm = GameManager::gameManagerInstance();
  if (!gm) {
    rt::Warn("PlayerPrefManager: no game state object to load stored progress into");
    return;
  }
  gm->highestDistanceInMeter = GetInt(highDistanceInMeterPref);
  gm->earnedCoins = GetInt(totalCoinsPref);
  gm->rocketCount = GetInt(rocketMissilePref);
  // The stored switch is inverted on its way in: 0 or a missing key gives true, and 1 gives false.
  gm->isAudioActive = IntToBool(GetInt(audioOnOffPref));
  gm->deviceVibration = IntToBool(GetInt(vibrationOnOffPref));
  gm->playerDataArraylist = LoadPlayerData();
}

// Writes both values as they stand, without comparing them with the stored ones, so the highest
// distance must already be settled in the game state. With no game state the store keeps its old
// values.
void PlayerPrefManager::SaveCoinDistanceToPlayerPrefs() {
  GameManager* gm = GameManager::gameManagerInstance();
  if (!gm) return;
  SetInt(highDistanceInMeterPref, gm->highestDistanceInMeter);
  SetInt(totalCoinsPref, gm->earnedCoins);
}

std::vector<int> PlayerPrefManager::LoadPlayerData() const {
  std::vector<int> owned;
  owned.reserve(static_cast<size_t>(numberOfPlayers));
  // Keys count from 1 and the list from 0, so jet 3 is read from "jetPlayerPref3" and lands at
  // index 2.
  for (int jet = 1; jet <= numberOfPlayers; ++jet) owned.push_back(GetInt(JetKey(jet)));
  return owned;
}

void PlayerPrefManager::SetPlayerData(int keyNameIndex, int value) {
  SetInt(JetKey(keyNameIndex), value);
  if (GameManager* gm = GameManager::gameManagerInstance()) gm->SetArrayListSingleValue(keyNameIndex, value);
}

// The accessors from here on pass the raw stored integer. For audio and vibration that means 0 is
// on, the opposite of the bools in GameManager.
int PlayerPrefManager::GetPrivacyPrefs() const { return GetInt(privacyPolicyOneTimePref); }
void PlayerPrefManager::SetPrivacyPrefs(int value) { SetInt(privacyPolicyOneTimePref, value); }
int PlayerPrefManager::GetMainMenuTutorialInPlayerPrefs() const { return GetInt(mainMenuTutorialPref); }
void PlayerPrefManager::SetMainMenuTutorialInPlayerPrefs(int value) { SetInt(mainMenuTutorialPref, value); }
int PlayerPrefManager::GetGamePlayTutorialInPlayerPrefs() const { return GetInt(gamePlayTutorialPref); }
void PlayerPrefManager::SetGamePlayTutorialInPlayerPrefs(int value) { SetInt(gamePlayTutorialPref, value); }
int PlayerPrefManager::GetHighDistanceInMeterInPlayerPrefs() const { return GetInt(highDistanceInMeterPref); }
void PlayerPrefManager::SetHighDistanceInMeterInPlayerPrefs(int value) {
  SetInt(highDistanceInMeterPref, value);
}
int PlayerPrefManager::GetTotalCoinsInPlayerPrefs() const { return GetInt(totalCoinsPref); }
void PlayerPrefManager::SetTotalCoinsInPlayerPrefs(int value) { SetInt(totalCoinsPref, value); }
int PlayerPrefManager::GetAudioInPlayerPrefs() const { return GetInt(audioOnOffPref); }
void PlayerPrefManager::SetAudioInPlayerPrefs(int value) { SetInt(audioOnOffPref, value); }
int PlayerPrefManager::GetVibrationInPlayerPrefs() const { return GetInt(vibrationOnOffPref); }
void PlayerPrefManager::SetVibrationInPlayerPrefs(int value) { SetInt(vibrationOnOffPref, value); }
int PlayerPrefManager::GetRocketMissileInPlayerPrefs() const { return GetInt(rocketMissilePref); }
void PlayerPrefManager::SetRocketMissileInPlayerPrefs(int value) { SetInt(rocketMissilePref, value); }

// Being static, it can't call the inherited GetInt and asks the store directly. With no store
// running, level 1 still counts as unlocked.
int PlayerPrefManager::GetLevelUnlockedInPlayerPrefs() {
  rt::KeyValueStore* store = rt::KeyValueStore::Current();
  return store ? store->GetInt(levelUnlockedPref, 1) : 1;
}

void PlayerPrefManager::UnlockLevelsInPlayerPrefs(int levels) {
  rt::KeyValueStore* store = rt::KeyValueStore::Current();
  // The count never goes down: with 5 stored, finishing an early level that asks for 3 changes
  // nothing, while 6 replaces it.
  if (store && store->GetInt(levelUnlockedPref) < levels) store->SetInt(levelUnlockedPref, levels);
}

void PlayerPrefManager::Reflect(rt::Fields& f) {
  PlayerPrefBase::Reflect(f);
  // The key names are fixed at construction: the driver may read them, never change them.
  f.ReadOnly("privacyPolicyOneTimePref", privacyPolicyOneTimePref);
  f.ReadOnly("highDistanceInMeterPref", highDistanceInMeterPref);
  f.ReadOnly("totalCoinsPref", totalCoinsPref);
  f.ReadOnly("audioOnOffPref", audioOnOffPref);
  f.ReadOnly("vibrationOnOffPref", vibrationOnOffPref);
  f.ReadOnly("mainMenuTutorialPref", mainMenuTutorialPref);
  f.ReadOnly("gamePlayTutorialPref", gamePlayTutorialPref);
  f.ReadOnly("initPref", initPref);
  f.ReadOnly("rocketMissilePref", rocketMissilePref);
  f.ReadOnly("jetPlayerPref", jetPlayerPref);
  f.ReadOnly("numberOfPlayers", numberOfPlayers);
  f.Operation("InitThePlayerPrefsForFirstTime", &PlayerPrefManager::InitThePlayerPrefsForFirstTime);
  f.Operation("LoadDataToGameManager", &PlayerPrefManager::LoadDataToGameManager);
  f.Operation("SaveCoinDistanceToPlayerPrefs", &PlayerPrefManager::SaveCoinDistanceToPlayerPrefs);
  f.Operation("SetPrivacyPrefs", &PlayerPrefManager::SetPrivacyPrefs);
  f.Operation("SetMainMenuTutorialInPlayerPrefs", &PlayerPrefManager::SetMainMenuTutorialInPlayerPrefs);
  f.Operation("SetGamePlayTutorialInPlayerPrefs", &PlayerPrefManager::SetGamePlayTutorialInPlayerPrefs);
  f.Operation("SetHighDistanceInMeterInPlayerPrefs", &PlayerPrefManager::SetHighDistanceInMeterInPlayerPrefs);
  f.Operation("SetTotalCoinsInPlayerPrefs", &PlayerPrefManager::SetTotalCoinsInPlayerPrefs);
  f.Operation("SetAudioInPlayerPrefs", &PlayerPrefManager::SetAudioInPlayerPrefs);
  f.Operation("SetVibrationInPlayerPrefs", &PlayerPrefManager::SetVibrationInPlayerPrefs);
  f.Operation("SetRocketMissileInPlayerPrefs", &PlayerPrefManager::SetRocketMissileInPlayerPrefs);
}

void PlayerPrefManager::ReflectStatics(rt::Fields& f) { f.ReadOnly("Instance", instance_.ref()); }

}  // namespace skybolt
