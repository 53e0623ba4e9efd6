// The real splash scene: first-run defaults, the fixed 8.7 s timeline of the
// loading dots, the app-open request and the move to the main menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/FullScreenAd.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/core/GameCoreFixture.h"
#include "tests/support/FirstRunDefaults.h"

namespace skybolt::test {
namespace {

// One frame in which an object's activity changed, in seconds after the splash started.
struct Change {
  double at;
  bool active;
};

class SplashTest : public GameCoreFixture {
 protected:
  bool InSplash() const { return rt::SceneManager::GetActiveScene().buildIndex == 0; }

  // Runs the splash to its end, recording when the watched objects turn on and off
  // and the highest loading-bar fill seen. Returns the seconds until the main menu.
  double RunSplash() {
    Frames(1);  // the splash starts in the first frame
    start_ = rt::Time::time;
    for (const char* name : {"loadingBackground", "dot", "dot1", "dot2"})
      last_[name] = rt::World::Current().FindAny(name)->activeSelf();
    for (int frame = 0; frame < 20 * 60 && InSplash(); ++frame) {
      Frames(1);
      if (!InSplash()) break;
      for (auto& [name, was] : last_) {
        bool now = rt::World::Current().FindAny(name)->activeSelf();
        if (now != was) changes_[name].push_back({rt::Time::time - start_, now});
        was = now;
      }
      auto* bar = rt::World::Current().FindAny("loadingBar")->GetComponent<rt::Image>();
      maxFill_ = std::max(maxFill_, bar->fillAmount());
    }
    return rt::Time::time - start_;
  }
  void ExpectChanges(const std::string& name, const std::vector<Change>& expected) {
    const auto& got = changes_[name];
    ASSERT_EQ(got.size(), expected.size()) << name;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].at, expected[i].at, kFrameSlack) << name << " change " << i;
      EXPECT_EQ(got[i].active, expected[i].active) << name << " change " << i;
    }
  }
  // Seconds after the splash started at which `line` was first logged; -1 if never.
  double LogTime(const std::string& line) {
    for (auto& [text, at] : timedLog_)
      if (text == line) return at - start_;
    return -1;
  }
  void WatchLogTimes() {
    timedLog_.clear();
    rt::LogSinks::Add([this](std::string_view line) { timedLog_.emplace_back(line, rt::Time::time); });
  }

  static constexpr double kFrameSlack = 1.5 / 60;
  double start_ = 0;
  float maxFill_ = 0;
  std::map<std::string, bool> last_;
  std::map<std::string, std::vector<Change>> changes_;
  std::vector<std::pair<std::string, double>> timedLog_;
  const std::map<std::string, int>& defaults_ = skytest::FirstRunDefaults();
};

TEST_F(SplashTest, AFreshInstallGetsTheDefaultsBeforeTheFirstPause) {
  StartApp(0);
  EXPECT_TRUE(Store().Keys().empty());
  Frames(1);
  EXPECT_EQ(StoredInts(), defaults_);
  RunSplash();
  EXPECT_EQ(rt::SceneManager::GetActiveScene().name, "main_menu");
  EXPECT_EQ(StoredInts(), defaults_);
  EXPECT_FALSE(Store().HasKey("levelUnlocked"));
  EXPECT_EQ(std::count(logLines_.begin(), logLines_.end(), "Pref one time only"), 1);

  StartApp(-1);  // the next launch finds them on the device
  EXPECT_EQ(StoredInts(), defaults_);
}

TEST_F(SplashTest, ALaterStartWritesNothing) {
  StartApp(0);
  RunSplash();
  Store().SetInt("totalcoins", 40);
  Store().SetInt("audioOnOff", 1);
  Store().Save();
  auto before = StoredInts();

  StartApp(0);
  RunSplash();
  EXPECT_EQ(rt::SceneManager::GetActiveScene().buildIndex, 1);
  EXPECT_EQ(StoredInts(), before);
  Store().Flush();  // a wrong save would only be counted once written
  EXPECT_EQ(Store().WritesIssued(), 0);
  EXPECT_EQ(std::count(logLines_.begin(), logLines_.end(), "Pref one time only"), 0);
}

TEST_F(SplashTest, DotsRunThreePassesAndStayLitUntilTheMainMenu) {
  StartApp(0);
  WatchLogTimes();
  double total = RunSplash();
  EXPECT_NEAR(total, 8.7, kFrameSlack);
  ExpectChanges("loadingBackground", {{4.0, true}});
  // The first dot comes back in the same frame each pass turns it off, so it never goes dark.
  ExpectChanges("dot", {{4.0, true}});
  ExpectChanges("dot1", {{4.4, true}, {5.2, false}, {5.6, true}, {6.4, false}, {6.8, true}});
  ExpectChanges("dot2", {{4.8, true}, {5.2, false}, {6.0, true}, {6.4, false}, {7.2, true}});
  for (auto& [name, active] : last_) EXPECT_TRUE(active) << name << " at the scene change";
  EXPECT_EQ(maxFill_, 0.f) << "the loading bar stays empty";
}

TEST_F(SplashTest, TheMainMenuLoadsASecondAfterTheAppOpenRequestEitherWay) {
  struct Case {
    bool fill;
    bool adShown;
  };
  for (Case c : {Case{true, true}, Case{false, false}}) {
    StartApp(0);
    WatchLogTimes();
    rt::AdNetwork::Current()->SetFill(c.fill);
    double total = RunSplash();
    double asked = LogTime("App open ad - Called on Splash");
    EXPECT_NEAR(asked, 7.7, kFrameSlack) << "fill " << c.fill;
    EXPECT_NEAR(total - asked, 1.0, kFrameSlack) << "fill " << c.fill;
    EXPECT_EQ(rt::SceneManager::GetActiveScene().name, "main_menu");
    auto shown = rt::AdNetwork::Current()->ShownAd();
    EXPECT_EQ(shown != nullptr, c.adShown) << "fill " << c.fill;
  }
}

// Progress not found as last saved is explained on the splash, in player words, for
// that start only; the log keeps the file names for a bug report.
TEST_F(SplashTest, ProgressNotFoundAsSavedIsExplainedOnceOnTheSplash) {
  const std::string saved =
      R"({"format": 1, "values": {"oneTimeOnly": {"int": 1}, "totalcoins": {"int": 777}}})";
  struct Case {
    const char* what;
    std::optional<std::string> main;  // nullopt: a file that cannot be read (an I/O error)
    std::optional<std::string> backup;
    const char* notice;  // a phrase of the notice; nullptr: no notice
    int coins;
  };
  const Case cases[] = {
      {"saved as usual", saved, std::nullopt, nullptr, 777},
      {"damaged, earlier copy", "{\"format\": 1, \"val", saved, "restored from an earlier copy", 777},
      {"damaged, no copy", "garbage", std::nullopt, "the game starts fresh", 0},
      {"cannot be opened", std::nullopt, saved, "nothing will be saved this time", 777},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app_.reset();
    std::filesystem::remove_all(dir_);
    const std::filesystem::path file = dir_ / "data" / "progress.json";
    std::filesystem::create_directories(file.parent_path());
    if (c.main)
      std::ofstream(file) << *c.main;
    else
      std::filesystem::create_symlink("/proc/self/mem", file);  // reading it fails with EIO
    if (c.backup) std::ofstream(file.string() + ".bak") << *c.backup;

    StartApp(0);
    Frames(1);
    rt::GameObject* notice = rt::World::Current().FindAny("storeNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->activeSelf(), c.notice != nullptr);
    if (c.notice) {
      const std::string& text =
          rt::World::Current().FindAny("storeNoticeText")->GetComponent<rt::Text>()->text;
      EXPECT_NE(text.find(c.notice), std::string::npos) << text;
      EXPECT_EQ(text.find("progress.json"), std::string::npos) << "no file names for the player";
    }
    RunSplash();
    EXPECT_EQ(Store().GetInt("totalcoins"), c.coins);

    StartApp(0);  // the next start finds what this one kept
    Frames(1);
    EXPECT_EQ(rt::World::Current().FindAny("storeNotice")->activeSelf(), !c.main) << "told once";
    if (!c.main) {
      EXPECT_EQ(std::filesystem::read_symlink(file), "/proc/self/mem") << "left untouched";
    }
  }
}

TEST_F(SplashTest, TheGameStateAndTheAdFacadeOutliveTheSplash) {
  StartApp(0);
  RunSplash();
  for (const char* name : {"GameManager", "PlayerPrefManager", "ad_manager"})
    EXPECT_NE(rt::Find(name), nullptr) << name;
  EXPECT_EQ(rt::Find("splash_script"), nullptr);
}

}  // namespace
}  // namespace skybolt::test
