// The game state object: the single-instance rule, the ownership list, the
// fatal-hit decision, the network check, manager lookups and the store links.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/SceneManager.h"
#include "engine/device/Device.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerPrefManager.h"
#include "game/enemies/EnemyManager.h"
#include "game/gameplay/PlayerController.h"
#include "game/weapons/BulletManager.h"
#include "game/weapons/RocketManager.h"
#include "tests/game/core/GameCoreFixture.h"
#include "tests/support/WarningCapture.h"

namespace skybolt::test {
namespace {

using rt::NetworkReachability;

// Runs a GameManager in a headless app and checks its fields, return values, logged warnings and
// what it does to other objects. The manager comes either from scene 0, which creates one, or from
// Make in an app started without a scene. StartApp comes first in each test, except where a
// settings file has to be on disk before the launch that reads it. Destruction and scene loads are
// checked after a frame has been stepped, because they are not finished when the call returns.
class GameManagerTest : public GameCoreFixture {};

TEST_F(GameManagerTest, TheFirstInstanceStaysAndOutlivesSceneLoads) {
  StartApp(0);
  GameManager* first = GameManager::gameManagerInstance();
  ASSERT_NE(first, nullptr);  // the splash scene creates it
  // These values all differ from the construction values (0, true, empty list), so a manager that
  // was replaced or reset would show up in the checks below.
  first->earnedCoins = 77;
  first->canPlayerRestore = false;
  first->playerDataArraylist = {1, 1, 0};

  // The newcomer must not take over the instance pointer, even before a frame has run. After the
  // frame its whole object is gone, so one object of that name is left and it still holds the
  // first manager's data.
  Make<GameManager>("GameManager");
  EXPECT_EQ(GameManager::gameManagerInstance(), first);
  Frames(1);
  EXPECT_EQ(rt::World::Current().CountByName("GameManager"), 1);
  EXPECT_EQ(rt::World::Current().FindObjectOfType<GameManager>(), first);
  EXPECT_EQ(first->earnedCoins, 77);
  EXPECT_FALSE(first->canPlayerRestore);
  EXPECT_EQ(first->playerDataArraylist, (std::vector<int>{1, 1, 0}));

  rt::SceneManager::LoadScene(3);
  Frames(1);
  // Asserted first, so that the survival checks below count only if the scene really changed.
  ASSERT_EQ(rt::SceneManager::GetActiveScene().buildIndex, 3);
  EXPECT_EQ(GameManager::gameManagerInstance(), first);
  EXPECT_EQ(first->earnedCoins, 77);
}

// Nothing has loaded stored progress here, so audio and vibration start off. LoadDataToGameManager
// is what turns them on, when the stored switch is 0.
TEST_F(GameManagerTest, ConstructionValues) {
  StartApp();
  auto* gm = Make<GameManager>("GameManager");
  EXPECT_EQ(gm->currentPlayerIndex, 0);
  EXPECT_EQ(gm->earnedCoins, 0);
  EXPECT_FALSE(gm->isAudioActive);
  EXPECT_FALSE(gm->deviceVibration);
  EXPECT_TRUE(gm->canPlayerRestore);
  EXPECT_EQ(gm->gameMode, GAME_MODE::ENDLESS_MODE);
  EXPECT_TRUE(gm->playerDataArraylist.empty());
  EXPECT_FALSE(gm->currentPlayerObject);
}

// SetArrayListSingleValue inserts and does not overwrite, so each accepted call makes the list one
// longer: 3 entries become 4, then 5. Code that wants to change an entry has to replace the list,
// as the jet purchase test does with a fresh load.
TEST_F(GameManagerTest, OwnershipListReadsAndInserts) {
  StartApp();
  auto* gm = Make<GameManager>("GameManager");
  gm->playerDataArraylist = {1, 0, 1};
  EXPECT_EQ(gm->GetArrayListSingleValue(0), 1);
  EXPECT_EQ(gm->GetArrayListSingleValue(1), 0);

  gm->SetArrayListSingleValue(3, 7);  // at the length: appended
  EXPECT_EQ(gm->playerDataArraylist, (std::vector<int>{1, 0, 1, 7}));
  gm->SetArrayListSingleValue(1, 5);  // inside: the rest moves back
  EXPECT_EQ(gm->playerDataArraylist, (std::vector<int>{1, 5, 0, 1, 7}));
}

// The length itself is treated differently by the two calls. With two entries, reading index 2 is
// out of range and gives 0, while a write at index 2 would append. A negative read index must not
// reach the vector either.
TEST_F(GameManagerTest, OutOfRangeJetIndicesAreLockedAndLogged) {
  StartApp();
  auto* gm = Make<GameManager>("GameManager");
  gm->playerDataArraylist = {1, 1};
  rt::test::WarningCapture warnings;
  EXPECT_EQ(gm->GetArrayListSingleValue(2), 0);
  EXPECT_EQ(gm->GetArrayListSingleValue(-1), 0);
  // One warning for each bad read. The last one has to name the index that was asked for, here -1.
  EXPECT_EQ(warnings.Count(), 2);
  EXPECT_NE(warnings.Last().find("-1"), std::string::npos) << warnings.Last();

  // Index 5 lies beyond the length of 2. The write is dropped with a warning, and the gap is not
  // filled with zeros.
  gm->SetArrayListSingleValue(5, 1);
  EXPECT_EQ(warnings.Count(), 3);
  EXPECT_NE(warnings.Last().find('5'), std::string::npos) << warnings.Last();
  EXPECT_EQ(gm->playerDataArraylist, (std::vector<int>{1, 1}));
}

// The decision reaches the real jet controller: the first fatal hit of a scene
// takes the jet out for the continue offer, a later one destroys it.
TEST_F(GameManagerTest, FatalHitOffersTheContinueOnceThenEndsTheRun) {
  struct Case {
    bool vibration;
    int vibrations;  // after the two hits
  };
  // The counts are totals, not differences: the second row expects 0 after the first has reached
  // 2. The test therefore relies on the vibration count starting afresh for each row.
  for (Case c : {Case{true, 2}, Case{false, 0}}) {
    StartApp();
    auto* gm = Make<GameManager>("GameManager");
    gm->deviceVibration = c.vibration;
    auto* jet = Make<PlayerController>("jet");

    // canPlayerRestore is true from construction, so this hit uses up the continue: the flag drops
    // to false and the jet is only deactivated, not destroyed.
    gm->JetDestroyedGameOver(&jet->gameObject());
    EXPECT_FALSE(gm->canPlayerRestore);
    EXPECT_FALSE(jet->gameObject().activeSelf()) << "waits for the continue offer";

    // Puts the jet back in play as an accepted continue would. The flag stays false, so the same
    // call now takes the other branch and destroys the jet.
    jet->gameObject().SetActive(true);
    gm->JetDestroyedGameOver(&jet->gameObject());
    Frames(1);
    EXPECT_EQ(rt::World::Current().FindAny("jet"), nullptr) << "the run is over";
    EXPECT_EQ(rt::Device::VibrationCount(), c.vibrations) << "vibration " << c.vibration;
  }
}

TEST_F(GameManagerTest, FatalHitWithTheContinueUsedUpEndsTheRunAtOnce) {
  StartApp();
  auto* gm = Make<GameManager>("GameManager");
  gm->canPlayerRestore = false;
  auto* jet = Make<PlayerController>("jet");
  gm->JetDestroyedGameOver(&jet->gameObject());
  // Still active right after the call, which tells this branch from the continue offer, where the
  // jet is switched off at once. The object disappears during the next frame.
  EXPECT_TRUE(jet->gameObject().activeSelf());
  Frames(1);
  EXPECT_EQ(rt::World::Current().FindAny("jet"), nullptr);

  // Neither call has an expectation after it; the test asks only that both return. The second
  // passes a real object that carries no PlayerController.
  gm->JetDestroyedGameOver(nullptr);  // not a jet: nothing to decide
  gm->JetDestroyedGameOver(&Make<BulletManager>("bullets")->gameObject());
}

TEST_F(GameManagerTest, NetworkCheckFollowsReachability) {
  StartApp();
  auto* gm = Make<GameManager>("GameManager");
  struct Case {
    NetworkReachability reachability;
    bool connected;
  };
  // Every kind of connection counts as connected, carrier data as well as a local network; only
  // NotReachable gives false.
  for (Case c : {Case{NetworkReachability::NotReachable, false},
                 Case{NetworkReachability::ReachableViaCarrierDataNetwork, true},
                 Case{NetworkReachability::ReachableViaLocalAreaNetwork, true}}) {
    rt::Device::SetNetworkOverride(c.reachability);
    EXPECT_EQ(gm->NetworkConencted(), c.connected) << static_cast<int>(c.reachability);
  }
  // The override belongs to the static device, not to this manager, so it is cleared by hand.
  rt::Device::SetNetworkOverride(std::nullopt);
}

// The lookups must not keep a pointer between calls. The bullet manager is asked for before it
// exists, while it exists, after its destruction and after a replacement, and each answer has to
// match the scene at that moment.
TEST_F(GameManagerTest, ManagerLookupsSearchTheRunningSceneEachTime) {
  StartApp();
  auto* gm = Make<GameManager>("GameManager");
  EXPECT_EQ(gm->GetBulletManager(), nullptr);

  auto* first = Make<BulletManager>(Constants::bulletManagerName_GO);
  EXPECT_EQ(gm->GetBulletManager(), first);
  // A BulletManager is put on the object with the rocket manager's name, so the name matches but
  // the component does not, and the lookup must give null.
  auto* rockets = Make<BulletManager>(Constants::rocketManagerName_GO);
  EXPECT_NE(rockets, nullptr);
  EXPECT_EQ(gm->GetRocketManager(), nullptr) << "the name finds the object, the class the component";

  rt::Destroy(first->gameObject());
  Frames(1);
  EXPECT_EQ(gm->GetBulletManager(), nullptr);
  auto* replacement = Make<BulletManager>(Constants::bulletManagerName_GO);
  EXPECT_EQ(gm->GetBulletManager(), replacement);

  EXPECT_EQ(gm->GetEnemyManager(), nullptr);
  auto* enemies = Make<EnemyManager>(Constants::enemyManagerName_GO, /*active=*/false);
  EXPECT_EQ(gm->GetEnemyManager(), nullptr) << "inactive managers are not found";
  // Activation alone is enough for the next lookup to find it; nothing has to be registered.
  enemies->gameObject().SetActive(true);
  EXPECT_EQ(gm->GetEnemyManager(), enemies);
}

TEST_F(GameManagerTest, StoreLinksComeFromTheDeviceSettings) {
  // The settings have to be on disk before StartApp. The temporary stream closes, and so flushes,
  // at the end of its statement.
  std::filesystem::create_directories(dir_ / "config");
  std::ofstream(dir_ / "config/settings.json")
      << R"({"applicationIdentifier": "org.example.jets", "storeAppPageBase": "https://apps.example/details?id=",
            "developerPage": "https://apps.example/dev?id=Maker"})";
  StartApp();
  // The rate link is the store base with the application identifier appended, while the developer
  // page is used as written.
  EXPECT_EQ(Constants::RATE_US_URL(), "https://apps.example/details?id=org.example.jets");
  EXPECT_EQ(Constants::MORE_GAME_URL(), "https://apps.example/dev?id=Maker");
}

TEST_F(GameManagerTest, EachLaunchStartsWithoutInstancesAndWorksOutTheStoreLinkAgain) {
  StartApp(0);
  ASSERT_NE(GameManager::gameManagerInstance(), nullptr);
  ASSERT_NE(PlayerPrefManager::Instance(), nullptr);
  // Kept as a copy, because the function has to return another link after the second launch.
  const std::string firstLink = Constants::RATE_US_URL();
  EXPECT_EQ(firstLink, rt::Device::StoreAppPage());

  std::filesystem::create_directories(dir_ / "config");
  // Only the identifier is set this time, so the check below looks at the end of the link and
  // leaves its base open.
  std::ofstream(dir_ / "config/settings.json") << R"({"applicationIdentifier": "org.example.other"})";
  StartApp();  // no scene brings either singleton
  EXPECT_EQ(GameManager::gameManagerInstance(), nullptr);
  EXPECT_EQ(PlayerPrefManager::Instance(), nullptr);
  EXPECT_NE(Constants::RATE_US_URL(), firstLink);
  EXPECT_TRUE(Constants::RATE_US_URL().ends_with("org.example.other")) << Constants::RATE_US_URL();
}

}  // namespace
}  // namespace skybolt::test
