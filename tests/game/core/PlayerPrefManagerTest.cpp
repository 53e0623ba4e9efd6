// Stored progress: the first-run defaults, later starts, loading into the game
// state and the per-jet ownership keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>

#include "engine/store/KeyValueStore.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerPrefManager.h"
#include "tests/game/core/GameCoreFixture.h"
#include "tests/support/FirstRunDefaults.h"

namespace skybolt::test {
namespace {

// Runs PlayerPrefManager against the key-value store of a headless app and compares the raw keys,
// the loaded GameManager fields and the number of writes that reached the disk. Most tests start
// the app, make the managers by hand, write the first-run defaults, then change keys and load.
// Starting the app again inside a test acts as the next launch: saved values are still there and
// unsaved ones are gone. Tests that count writes flush the store first, since writing happens on
// another thread.
class PlayerPrefManagerTest : public GameCoreFixture {
 protected:
  const std::map<std::string, int>& defaults_ = skytest::FirstRunDefaults();
};

TEST_F(PlayerPrefManagerTest, FirstRunWritesExactlyTheDefaultsAndSavesThem) {
  StartApp();
  auto* prefs = Make<PlayerPrefManager>("PlayerPrefManager");
  ASSERT_EQ(PlayerPrefManager::Instance(), prefs);
  prefs->InitThePlayerPrefsForFirstTime();
  // The whole map is compared, so an extra key fails as surely as a missing or wrong one.
  EXPECT_EQ(StoredInts(), defaults_);
  // The first run leaves this key out on purpose of the reading side: a missing level count reads
  // as 1.
  EXPECT_FALSE(Store().HasKey("levelUnlocked"));
  EXPECT_EQ(std::count(logLines_.begin(), logLines_.end(), "Pref one time only"), 1);

  // The save reached the device: the next launch reads the same values.
  StartApp();
  EXPECT_EQ(StoredInts(), defaults_);
}

TEST_F(PlayerPrefManagerTest, LaterStartsWriteNothingEvenWithKeysMissing) {
  StartApp();
  // Builds the store of an earlier run by hand, with the first-run flag and one other key. The
  // flag alone must decide: the other default keys are missing, and InitThePlayerPrefsForFirstTime
  // still may not add them.
  Store().SetInt("oneTimeOnly", 1);
  Store().SetInt("totalcoins", 250);
  Store().Save();
  StartApp();
  // Taken after the relaunch, so the save that set up the store is not counted against the
  // manager.
  int writesBefore = Store().WritesIssued();
  auto* prefs = Make<PlayerPrefManager>("PlayerPrefManager");
  prefs->InitThePlayerPrefsForFirstTime();
  EXPECT_EQ(StoredInts(), (std::map<std::string, int>{{"oneTimeOnly", 1}, {"totalcoins", 250}}));
  Store().Flush();  // a wrong save would only be counted once written
  EXPECT_EQ(Store().WritesIssued(), writesBefore);
  EXPECT_TRUE(logLines_.empty());
}

// Zero means on for both switches. The row with 7 and -1 shows that any other value, negative ones
// too, reads as off and not just 1. The mixed rows would reveal swapped keys.
TEST_F(PlayerPrefManagerTest, LoadingReadsTheSwitchesAsOnExactlyWhenZero) {
  struct Case {
    int audio, vibration;
    bool isAudioActive, deviceVibration;
  };
  for (Case c : {Case{0, 0, true, true}, Case{1, 0, false, true}, Case{0, 1, true, false},
                 Case{7, -1, false, false}}) {
    StartApp();
    auto* gm = Make<GameManager>("GameManager");
    auto* prefs = Make<PlayerPrefManager>("PlayerPrefManager");
    // The defaults have to be written before the values below, or a first run would overwrite
    // them.
    prefs->InitThePlayerPrefsForFirstTime();
    Store().SetInt("audioOnOff", c.audio);
    Store().SetInt("vibrationOnOff", c.vibration);
    Store().SetInt("totalcoins", 1200);
    Store().SetInt("highDistance", 345);
    Store().SetInt("rocketPowerUp", 3);
    prefs->LoadDataToGameManager();
    EXPECT_EQ(gm->isAudioActive, c.isAudioActive) << c.audio;
    EXPECT_EQ(gm->deviceVibration, c.deviceVibration) << c.vibration;
    EXPECT_EQ(gm->earnedCoins, 1200);
    EXPECT_EQ(gm->highestDistanceInMeter, 345);
    EXPECT_EQ(gm->rocketCount, 3);
    // Nine jets, of which only the first is owned after a first run.
    EXPECT_EQ(gm->playerDataArraylist, (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0}));
  }
}

// Jet numbers in the keys start at 1 and list indices at 0: jet 4 is stored under jetPlayerPref4
// and shows up at index 3 after the reload.
TEST_F(PlayerPrefManagerTest, BuyingAJetWritesItsNumberedKeyAndTheReloadShowsIt) {
  StartApp();
  auto* gm = Make<GameManager>("GameManager");
  auto* prefs = Make<PlayerPrefManager>("PlayerPrefManager");
  prefs->InitThePlayerPrefsForFirstTime();
  prefs->LoadDataToGameManager();

  // The hangar's sequence: write, save, replace the list with a fresh load.
  prefs->SetPlayerData(4, 1);
  EXPECT_EQ(Store().GetInt("jetPlayerPref4"), 1);
  EXPECT_EQ(gm->playerDataArraylist.size(), 10u);  // inserted, until the reload
  prefs->PrefDataSave();
  // The assignment replaces the list, which brings it back from ten entries to nine.
  gm->playerDataArraylist = prefs->LoadPlayerData();
  EXPECT_EQ(gm->playerDataArraylist, (std::vector<int>{1, 0, 0, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(gm->GetArrayListSingleValue(3), 1);
}

TEST_F(PlayerPrefManagerTest, AccessorsUseTheirKeysAndLeaveTheSaveToTheCaller) {
  using Get = int (PlayerPrefManager::*)() const;
  using Set = void (PlayerPrefManager::*)(int);
  struct Case {
    Get get;
    Set set;
    const char* key;
  };
  const Case cases[] = {
      {&PlayerPrefManager::GetPrivacyPrefs, &PlayerPrefManager::SetPrivacyPrefs, "PrivacyPolicyOneTime"},
      {&PlayerPrefManager::GetMainMenuTutorialInPlayerPrefs,
       &PlayerPrefManager::SetMainMenuTutorialInPlayerPrefs, "mainmenututorial"},
      {&PlayerPrefManager::GetGamePlayTutorialInPlayerPrefs,
       &PlayerPrefManager::SetGamePlayTutorialInPlayerPrefs, "gameplaytutorial"},
      {&PlayerPrefManager::GetHighDistanceInMeterInPlayerPrefs,
       &PlayerPrefManager::SetHighDistanceInMeterInPlayerPrefs, "highDistance"},
      {&PlayerPrefManager::GetTotalCoinsInPlayerPrefs, &PlayerPrefManager::SetTotalCoinsInPlayerPrefs,
       "totalcoins"},
      {&PlayerPrefManager::GetAudioInPlayerPrefs, &PlayerPrefManager::SetAudioInPlayerPrefs, "audioOnOff"},
      {&PlayerPrefManager::GetVibrationInPlayerPrefs, &PlayerPrefManager::SetVibrationInPlayerPrefs,
       "vibrationOnOff"},
      {&PlayerPrefManager::GetRocketMissileInPlayerPrefs, &PlayerPrefManager::SetRocketMissileInPlayerPrefs,
       "rocketPowerUp"},
  };
  StartApp();
  // Needed by two calls below: SaveCoinDistanceToPlayerPrefs takes its numbers from this object,
  // and LoadDataToGameManager writes into it.
  auto* gm = Make<GameManager>("GameManager");
  auto* prefs = Make<PlayerPrefManager>("PlayerPrefManager");
  prefs->InitThePlayerPrefsForFirstTime();
  prefs->LoadDataToGameManager();
  Store().Flush();  // the writer thread counts a write once it is on disk
  int writesAfterDefaults = Store().WritesIssued();

  // Each row gets its own number, 41 to 48, so a getter or setter that uses another row's key
  // cannot pass by finding an equal value.
  int value = 40;
  for (const Case& c : cases) {
    (prefs->*c.set)(++value);
    // The fallback of -1 is never one of the written values, so a key that was not set cannot look
    // right.
    EXPECT_EQ(Store().GetInt(c.key, -1), value) << c.key;
    EXPECT_EQ((prefs->*c.get)(), value) << c.key;
  }
  // The loop left 44 under highDistance and 45 under totalcoins, so 90 and 500 can only come from
  // these two fields.
  gm->earnedCoins = 500;
  gm->highestDistanceInMeter = 90;
  prefs->SaveCoinDistanceToPlayerPrefs();
  EXPECT_EQ(Store().GetInt("totalcoins"), 500);
  EXPECT_EQ(Store().GetInt("highDistance"), 90);
  prefs->SetPlayerData(5, 1);
  EXPECT_EQ(Store().GetInt("jetPlayerPref5"), 1);
  prefs->LoadDataToGameManager();
  // Without this flush a wrongly issued save might still be waiting in the writer thread and the
  // counts would agree too early.
  Store().Flush();
  EXPECT_EQ(Store().WritesIssued(), writesAfterDefaults);

  // None of them saved: the next launch finds the first-run defaults.
  StartApp();
  EXPECT_EQ(StoredInts(), defaults_);
}

// No defaults are written here, so even jet 1 reads as 0. The stored number is passed through
// unchanged: 5 stays 5 at index 1 and is not turned into 1.
TEST_F(PlayerPrefManagerTest, MissingJetKeysReadAsLocked) {
  StartApp();
  auto* prefs = Make<PlayerPrefManager>("PlayerPrefManager");
  Store().SetInt("jetPlayerPref2", 5);  // any value but 0 counts as owned
  EXPECT_EQ(prefs->LoadPlayerData(), (std::vector<int>{0, 5, 0, 0, 0, 0, 0, 0, 0}));
}

// The count of unlocked levels works without an instance (the level scenes
// have none): level 1 is always open, and the count only ever rises.
TEST_F(PlayerPrefManagerTest, UnlockedLevelsReadAsOneWhenMissingAndOnlyRise) {
  struct Case {
    std::optional<int> stored;
    int unlock;
    int expectedStored;  // -1: still missing
    int expectedRead;
  };
  // A write happens only when the new level is higher than the stored one, with a missing key
  // ranking below 1: unlocking 0 leaves it missing, unlocking 1 stores 1. With 2 stored, 1 and 2
  // change nothing and 5 stores 5. Reading turns a missing key into 1 without writing it.
  for (Case c : {Case{std::nullopt, 0, -1, 1}, Case{std::nullopt, 1, 1, 1}, Case{std::nullopt, 3, 3, 3},
                 Case{2, 1, 2, 2}, Case{2, 2, 2, 2}, Case{2, 5, 5, 5}, Case{0, 1, 1, 1}}) {
    StartApp();
    ASSERT_EQ(PlayerPrefManager::Instance(), nullptr);
    if (c.stored) Store().SetInt("levelUnlocked", *c.stored);
    PlayerPrefManager::UnlockLevelsInPlayerPrefs(c.unlock);
    // The fallback of -1 separates a missing key from a stored 0, which the read function below
    // cannot do.
    EXPECT_EQ(Store().GetInt("levelUnlocked", -1), c.expectedStored)
        << c.stored.value_or(-1) << " " << c.unlock;
    EXPECT_EQ(PlayerPrefManager::GetLevelUnlockedInPlayerPrefs(), c.expectedRead);
  }
}

TEST_F(PlayerPrefManagerTest, ASecondManagerRemovesItselfAndTheFirstOutlivesSceneLoads) {
  StartApp(0);
  PlayerPrefManager* first = PlayerPrefManager::Instance();
  ASSERT_NE(first, nullptr);  // the splash scene brings one
  // Only the second component goes; its object stays in the world. That differs from GameManager,
  // where the duplicate's whole object disappears.
  Make<PlayerPrefManager>("another");
  Frames(1);
  EXPECT_EQ(PlayerPrefManager::Instance(), first);
  // The result of Find is used without a check, so the object named "another" has to be there
  // still.
  EXPECT_EQ(rt::World::Current().Find("another")->GetComponent<PlayerPrefManager>(), nullptr);
  rt::SceneManager::LoadScene(1);
  Frames(1);
  EXPECT_EQ(rt::SceneManager::GetActiveScene().buildIndex, 1);
  EXPECT_EQ(PlayerPrefManager::Instance(), first);
}

}  // namespace
}  // namespace skybolt::test
