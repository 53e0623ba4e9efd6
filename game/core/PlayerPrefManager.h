#pragma once
// PlayerPrefManager: names every key of the stored progress, writes the
// first-run defaults and copies stored progress into the game state. Stored
// values are 32-bit integers; a missing key reads as 0.
//
// One instance (rt::SingleInstance), reachable from every scene: the first one
// built becomes Instance() and survives scene loads; a later one removes itself.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SingleInstance.h"
#include "game/core/PlayerPrefBase.h"

namespace skybolt {

class PlayerPrefManager : public PlayerPrefBase {
 public:
  static PlayerPrefManager* Instance() { return instance_.Get(); }

  const std::string privacyPolicyOneTimePref = "PrivacyPolicyOneTime";
  const std::string highDistanceInMeterPref = "highDistance";
  const std::string totalCoinsPref = "totalcoins";
  const std::string audioOnOffPref = "audioOnOff";
  const std::string vibrationOnOffPref = "vibrationOnOff";
  const std::string mainMenuTutorialPref = "mainmenututorial";
  const std::string gamePlayTutorialPref = "gameplaytutorial";
  const std::string initPref = "oneTimeOnly";
  const std::string rocketMissilePref = "rocketPowerUp";
  const std::string jetPlayerPref = "jetPlayerPref";
  const int numberOfPlayers = 9;

  void Awake() override;
  void Reflect(rt::Fields& fields) override;
  static void ReflectStatics(rt::Fields& fields);
  static void ResetStatics() { instance_.Reset(); }

  // Writes every default and saves, once per install: nothing happens while
  // "oneTimeOnly" is set, even if other keys are missing.
  void InitThePlayerPrefsForFirstTime();
  void LoadDataToGameManager();
  // Best distance and coins of the game state into the store; no save.
  void SaveCoinDistanceToPlayerPrefs();
  // Ownership of jets 1 to numberOfPlayers, in hangar order.
  std::vector<int> LoadPlayerData() const;
  // Ownership of jet number `keyNameIndex` (hangar index + 1); no save.
  void SetPlayerData(int keyNameIndex, int value);

  int GetPrivacyPrefs() const;
  void SetPrivacyPrefs(int value);
  int GetMainMenuTutorialInPlayerPrefs() const;
  void SetMainMenuTutorialInPlayerPrefs(int value);
  int GetGamePlayTutorialInPlayerPrefs() const;
  void SetGamePlayTutorialInPlayerPrefs(int value);
  int GetHighDistanceInMeterInPlayerPrefs() const;
  void SetHighDistanceInMeterInPlayerPrefs(int value);
  int GetTotalCoinsInPlayerPrefs() const;
  void SetTotalCoinsInPlayerPrefs(int value);
  int GetAudioInPlayerPrefs() const;
  void SetAudioInPlayerPrefs(int value);
  int GetVibrationInPlayerPrefs() const;
  void SetVibrationInPlayerPrefs(int value);
  int GetRocketMissileInPlayerPrefs() const;
  void SetRocketMissileInPlayerPrefs(int value);

  // How many levels, counted from level 1, may be started. Static: the level
  // scenes read and raise it without the splash's instance.
  static constexpr std::string_view levelUnlockedPref = "levelUnlocked";
  // Level 1 may always be started, so a missing count reads as 1.
  static int GetLevelUnlockedInPlayerPrefs();
  // Raises the stored count to `levels` when that is more; no save. Until the
  // first unlock nothing is stored and it compares as 0, so that one is written.
  static void UnlockLevelsInPlayerPrefs(int levels);

 private:
  // The switches store 0 for on.
  static bool IntToBool(int val) { return val == 0; }
  std::string JetKey(int jetNumber) const { return jetPlayerPref + std::to_string(jetNumber); }

  static inline rt::SingleInstance<PlayerPrefManager> instance_;
};

}  // namespace skybolt
