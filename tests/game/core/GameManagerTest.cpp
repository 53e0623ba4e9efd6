// The game state object: the single-instance rule, the ownership list, the
// fatal-hit decision, the network check, manager lookups and the store links.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/SceneManager.h"
#include "engine/device/Device.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerPrefManager.h"
#include "tests/game/core/GameCoreFixture.h"
#include "tests/support/WarningCapture.h"

namespace skybolt::test {
namespace {

using rt::NetworkReachability;

// Stands in for the jet's controller: records which way the decision went.
class FakeJet : public rt::Behaviour {
 public:
  int deactivated = 0;
  int destroyed = 0;
  void PlayerDeactive() {
    ++deactivated;
    GameManager::gameManagerInstance()->canPlayerRestore = false;
  }
  void PlayerDestroyed() { ++destroyed; }
};

class FakeManager : public rt::Behaviour {};

class GameManagerTest : public GameCoreFixture {};

TEST_F(GameManagerTest, TheFirstInstanceStaysAndOutlivesSceneLoads) {
  StartApp(0);
  GameManager* first = GameManager::gameManagerInstance();
  ASSERT_NE(first, nullptr);  // the splash scene creates it
  first->earnedCoins = 77;
  first->canPlayerRestore = false;
  first->playerDataArraylist = {1, 1, 0};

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
  ASSERT_EQ(rt::SceneManager::GetActiveScene().buildIndex, 3);
  EXPECT_EQ(GameManager::gameManagerInstance(), first);
  EXPECT_EQ(first->earnedCoins, 77);
}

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

TEST_F(GameManagerTest, OutOfRangeJetIndicesAreLockedAndLogged) {
  StartApp();
  auto* gm = Make<GameManager>("GameManager");
  gm->playerDataArraylist = {1, 1};
  rt::test::WarningCapture warnings;
  EXPECT_EQ(gm->GetArrayListSingleValue(2), 0);
  EXPECT_EQ(gm->GetArrayListSingleValue(-1), 0);
  EXPECT_EQ(warnings.Count(), 2);
  EXPECT_NE(warnings.Last().find("-1"), std::string::npos) << warnings.Last();

  gm->SetArrayListSingleValue(5, 1);
  EXPECT_EQ(warnings.Count(), 3);
  EXPECT_NE(warnings.Last().find("5"), std::string::npos) << warnings.Last();
  EXPECT_EQ(gm->playerDataArraylist, (std::vector<int>{1, 1}));
}

TEST_F(GameManagerTest, FatalHitOffersTheContinueOnceThenEndsTheRun) {
  struct Case {
    bool vibration;
    int vibrations;  // after the two hits
  };
  for (Case c : {Case{true, 2}, Case{false, 0}}) {
    StartApp();
    auto* gm = Make<GameManager>("GameManager");
    gm->deviceVibration = c.vibration;
    auto* jet = Make<FakeJet>("jet");

    gm->JetDestroyedGameOver<FakeJet>(&jet->gameObject());
    EXPECT_EQ(jet->deactivated, 1);
    EXPECT_EQ(jet->destroyed, 0);
    EXPECT_FALSE(gm->canPlayerRestore);

    gm->JetDestroyedGameOver<FakeJet>(&jet->gameObject());
    EXPECT_EQ(jet->deactivated, 1);
    EXPECT_EQ(jet->destroyed, 1);
    EXPECT_EQ(rt::Device::VibrationCount(), c.vibrations) << "vibration " << c.vibration;
  }
}

TEST_F(GameManagerTest, FatalHitWithTheContinueUsedUpEndsTheRunAtOnce) {
  StartApp();
  auto* gm = Make<GameManager>("GameManager");
  gm->canPlayerRestore = false;
  auto* jet = Make<FakeJet>("jet");
  gm->JetDestroyedGameOver<FakeJet>(&jet->gameObject());
  EXPECT_EQ(jet->deactivated, 0);
  EXPECT_EQ(jet->destroyed, 1);
}

TEST_F(GameManagerTest, NetworkCheckFollowsReachability) {
  StartApp();
  auto* gm = Make<GameManager>("GameManager");
  struct Case {
    NetworkReachability reachability;
    bool connected;
  };
  for (Case c : {Case{NetworkReachability::NotReachable, false},
                 Case{NetworkReachability::ReachableViaCarrierDataNetwork, true},
                 Case{NetworkReachability::ReachableViaLocalAreaNetwork, true}}) {
    rt::Device::SetNetworkOverride(c.reachability);
    EXPECT_EQ(gm->NetworkConencted(), c.connected) << static_cast<int>(c.reachability);
  }
  rt::Device::SetNetworkOverride(std::nullopt);
}

TEST_F(GameManagerTest, ManagerLookupsSearchTheRunningSceneEachTime) {
  StartApp();
  auto* gm = Make<GameManager>("GameManager");
  EXPECT_EQ(gm->GetBulletManager<FakeManager>(), nullptr);

  auto* first = Make<FakeManager>(Constants::bulletManagerName_GO);
  EXPECT_EQ(gm->GetBulletManager<FakeManager>(), first);
  EXPECT_EQ(gm->GetRocketManager<FakeManager>(), nullptr);  // another name

  rt::Destroy(first->gameObject());
  Frames(1);
  auto* replacement = Make<FakeManager>(Constants::bulletManagerName_GO);
  EXPECT_EQ(gm->GetBulletManager<FakeManager>(), replacement);
}

TEST_F(GameManagerTest, StoreLinksComeFromTheDeviceSettings) {
  std::filesystem::create_directories(dir_ / "config");
  std::ofstream(dir_ / "config/settings.json")
      << R"({"applicationIdentifier": "org.example.jets", "storeAppPageBase": "https://apps.example/details?id=",
            "developerPage": "https://apps.example/dev?id=Maker"})";
  StartApp();
  EXPECT_EQ(Constants::RATE_US_URL(), "https://apps.example/details?id=org.example.jets");
  EXPECT_EQ(Constants::MORE_GAME_URL(), "https://apps.example/dev?id=Maker");
}

TEST_F(GameManagerTest, EachLaunchStartsWithoutInstancesAndWorksOutTheStoreLinkAgain) {
  StartApp(0);
  ASSERT_NE(GameManager::gameManagerInstance(), nullptr);
  ASSERT_NE(PlayerPrefManager::Instance(), nullptr);
  const std::string firstLink = Constants::RATE_US_URL();
  EXPECT_EQ(firstLink, rt::Device::StoreAppPage());

  std::filesystem::create_directories(dir_ / "config");
  std::ofstream(dir_ / "config/settings.json") << R"({"applicationIdentifier": "org.example.other"})";
  StartApp();  // no scene brings either singleton
  EXPECT_EQ(GameManager::gameManagerInstance(), nullptr);
  EXPECT_EQ(PlayerPrefManager::Instance(), nullptr);
  EXPECT_NE(Constants::RATE_US_URL(), firstLink);
  EXPECT_TRUE(Constants::RATE_US_URL().ends_with("org.example.other")) << Constants::RATE_US_URL();
}

}  // namespace
}  // namespace skybolt::test
