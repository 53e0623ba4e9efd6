// The game's progress when the game is killed mid-save, the disk is full or the
// progress folder turned read-only. A driver script plays as a player would:
// jets bought in the hangar, coins collected in runs, each saved by the game's
// own code; the test reads the progress file from outside, as the next launch
// will.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreFile.h"
#include "tests/fuzz/Mutator.h"
#include "tests/process/GameProcess.h"
#include "tests/support/WarningCapture.h"

namespace process {
namespace {

using Status = rt::StoreFile::ReadResult::Status;

constexpr int kCoinsPerRun = 730;  // no sum of jet prices is a multiple of it
constexpr int kSteps = 2000;       // far more than a launch lives

// The hangar's prices, jet 1 first, as the main menu's data gives them.
std::vector<int> JetPrices() {
  std::vector<int> prices;
  const std::string menu = fuzz::ReadText(fuzz::Source() / "assets/scenes/main_menu.json");
  const std::string key = "\"jetPrice\":";
  for (size_t at = menu.find(key); at != std::string::npos; at = menu.find(key, at + 1))
    prices.push_back(std::atoi(menu.c_str() + at + key.size()));
  return prices;
}

std::string JetKey(size_t index) { return "jetPlayerPref" + std::to_string(index + 1); }

int IntOf(const rt::StoreValues& values, const std::string& key, int fallback = 0) {
  auto it = values.find(key);
  const int* value = it == values.end() ? nullptr : std::get_if<int>(&it->second);
  return value ? *value : fallback;
}

// Steps numbered on from `first`, so every save carries the step it was made in:
// even steps visit the hangar and buy what the coins allow, odd steps are runs
// that collect kCoinsPerRun coins and end at the game-over dialog.
std::string FlowScript(int first) {
  std::string s =
      "network off\nframes 1\n"
      "store set PrivacyPolicyOneTime 2\nstore set mainmenututorial 2\nstore set gameplaytutorial 2\n"
      "until scene == {\"name\": \"main_menu\", \"index\": 1} 20\n";
  for (int step = first; step < first + kSteps; ++step) {
    s += "store set flowStep " + std::to_string(step) + "\n";
    if (step % 2 == 0) {
      for (int jet = 0; jet < 8; ++jet)
        s += "call main_menu_script MainMenuController.RightNavigationOnClick\n"
             "call main_menu_script MainMenuController.UnlockPlayerCoinOnClick\n";
      s += "frames 2\nload game_play_random\nframes 2\n";
    } else {
      // Coins as pickups bring them: added, written with the distance, saved
      // by the run's next frame.
      s += "frames 150\ncall scoreBoard ScoreBoard.SetTotalCoinsValue " + std::to_string(kCoinsPerRun) +
           "\ncall scoreBoard ScoreBoard.SaveScoreOnPlayerPrefs\nframes 150\n"
           "call jet_1 PlayerController.FireBallHit\nframes 1\ntap CrossTheRestore\nframes 3\n"
           "load main_menu\nframes 2\n";
    }
  }
  return s;
}

// What one launch may have saved, judged from the progress it started from.
class FlowModel {
 public:
  FlowModel(rt::StoreValues start, std::vector<int> prices)
      : start_(std::move(start)), prices_(std::move(prices)) {}

  int FirstStep() const {
    int last = IntOf(start_, "flowStep", -1);
    return last < 0 ? 0 : last + 1 + (last + 1) % 2;  // the next hangar step
  }

  // Empty when `saved` is one save of this launch (or its start): coins and jets
  // of the same moment, nothing the start held lost.
  std::string Check(const rt::StoreValues& saved) const {
    const int step = IntOf(saved, "flowStep", -1);
    if (step < FirstStep()) {
      // Saved on the way to the menu (first-run defaults, the consent): no step
      // has run, so coins and jets are as the launch found them.
      if (step != IntOf(start_, "flowStep", -1)) return "the step of another launch";
      if (IntOf(saved, "totalcoins") != IntOf(start_, "totalcoins")) return "coins changed before any step";
    }
    int spent = 0;
    for (size_t jet = 1; jet < prices_.size(); ++jet) {
      const int was = IntOf(start_, JetKey(jet)), now = IntOf(saved, JetKey(jet));
      if (now != 0 && now != 1) return JetKey(jet) + " is " + std::to_string(now);
      if (was == 1 && now != 1) return JetKey(jet) + " bought before was lost";
      if (was == 0 && now == 1) spent += prices_[jet];
    }
    const int earned = IntOf(saved, "totalcoins") + spent - IntOf(start_, "totalcoins");
    const int runs = (step - FirstStep() + 1) / 2;  // run steps begun up to `step`
    if (earned < 0 || earned % kCoinsPerRun != 0 || earned / kCoinsPerRun > runs)
      return "coins and jets of different saves (" + std::to_string(earned) + " coins earned by step " +
             std::to_string(step) + ")";
    if (IntOf(saved, "highDistance") < IntOf(start_, "highDistance")) return "the best distance went down";
    return "";
  }

  // Empty when `later` keeps everything `earlier` (an earlier save) held.
  static std::string KeepsAll(const rt::StoreValues& earlier, const rt::StoreValues& later) {
    if (IntOf(later, "flowStep", -1) < IntOf(earlier, "flowStep", -1)) return "an older save came back";
    for (const auto& [key, value] : earlier)
      if (key.rfind("jetPlayerPref", 0) == 0 && IntOf(later, key) < std::get<int>(value))
        return key + " was lost";
    return "";
  }

 private:
  rt::StoreValues start_;
  std::vector<int> prices_;
};

std::string Describe(const rt::StoreValues& values) {
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [key, value] : values) std::visit([&, k = key](const auto& v) { j[k] = v; }, value);
  return j.dump();
}

class ProgressUnderTrouble : public ::testing::Test {
 protected:
  void TearDown() override {
    if (mounted_) ::umount2(progressDir_.c_str(), MNT_DETACH);
  }

  rt::StoreFile::ReadResult OnDisk() const { return rt::StoreFile::Read(progressFile_); }

  // A small tmpfs as the progress folder (needs mount rights); false otherwise.
  bool MountTmpfs(const char* size) {
    fs::create_directories(progressDir_);
    mounted_ = ::mount("tmpfs", progressDir_.c_str(), "tmpfs", 0, size) == 0;
    return mounted_;
  }

  // A launch that plays the flow to its end (no kill) from what is on disk.
  Ending PlayThrough(int steps, std::string& out, std::string& err) {
    const int first = FlowModel(OnDisk().values, prices_).FirstStep();
    std::string script = FlowScript(first);
    // Cut after `steps` steps, with one more save so a failure to write shows.
    script.resize(script.find("store set flowStep " + std::to_string(first + steps) + "\n"));
    WriteFile(scratch_.Dir() / "flow.script", script + "store save\nframes 2\n");
    return RunGame(scratch_.Dir() / "home", {"--script", (scratch_.Dir() / "flow.script").string()},
                   scratch_.Dir() / "output", &out, &err);
  }

  // As PlayThrough, then `after` (driver lines) once the flow's last save.
  Ending PlayThroughThen(int steps, const std::string& after, std::string& out, std::string& err) {
    const int first = FlowModel(OnDisk().values, prices_).FirstStep();
    std::string script = FlowScript(first);
    script.resize(script.find("store set flowStep " + std::to_string(first + steps) + "\n"));
    WriteFile(scratch_.Dir() / "flow.script", script + "store save\nframes 2\n" + after);
    return RunGame(scratch_.Dir() / "home", {"--script", (scratch_.Dir() / "flow.script").string()},
                   scratch_.Dir() / "output", &out, &err);
  }

  // More play on a folder that takes no save: it runs through, the failed save
  // is told with the file, and the file holds `before` still.
  void ExpectPlayGoesOnKeeping(const rt::StoreFile::ReadResult& before, const char* why) {
    std::string out, err;
    EXPECT_EQ(PlayThrough(6, out, err).Describe(), "exit status 0") << "play goes on\n" << err;
    EXPECT_NE(err.find(progressFile_.string() + " cannot be saved: "), std::string::npos) << err;
    const rt::StoreFile::ReadResult kept = OnDisk();
    EXPECT_EQ(kept.status, Status::Ok) << kept.reason;
    EXPECT_EQ(Describe(kept.values), Describe(before.values)) << why;
  }

  Scratch scratch_{"progress"};
  fs::path progressDir_ = scratch_.Dir() / "home/data";
  fs::path progressFile_ = progressDir_ / "progress.json";
  std::vector<int> prices_ = JetPrices();
  bool mounted_ = false;
};

TEST_F(ProgressUnderTrouble, KilledAtRandomMomentsLosesNothingSaved) {
  ASSERT_EQ(prices_.size(), 9u) << "the hangar's prices were not found";
  std::mt19937 rng(fuzz::Seed());
  int jetsBought = 0, progressed = 0;
  for (int kill = 0; kill < 50; ++kill) {
    // A new install every ten kills, so buying jets, not only coins, meets the kills.
    if (kill % 10 == 0) fs::remove_all(scratch_.Dir() / "home");
    const rt::StoreValues start = OnDisk().values;
    const FlowModel model(start, prices_);
    WriteFile(scratch_.Dir() / "flow.script", FlowScript(model.FirstStep()));
    GameProcess game(scratch_.Dir() / "home", {"--script", (scratch_.Dir() / "flow.script").string()},
                     scratch_.Dir() / "output");
    ASSERT_TRUE(game.Started());
    // Whatever the file holds while the game runs is a completed save: a reader
    // never sees a torn one, and the file after the kill keeps all of it.
    const auto killAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(rng() % 2500);
    rt::StoreValues lastSeen = start;
    std::string failure;
    while (failure.empty() && std::chrono::steady_clock::now() < killAt && game.Running()) {
      rt::StoreFile::ReadResult seen = OnDisk();
      if (seen.status == Status::Corrupt || seen.status == Status::Inaccessible)
        failure = "a reader saw a broken file: " + seen.reason;
      else if (seen.values != lastSeen && (failure = model.Check(seen.values)).empty())
        lastSeen = std::move(seen.values);
    }
    Ending ending = game.Kill();
    SCOPED_TRACE("kill " + std::to_string(kill) + " (" + ending.Describe() + "), started from " +
                 Describe(start));
    ASSERT_EQ(failure, "") << Describe(lastSeen);
    ASSERT_TRUE(!ending.exited || ending.status == 0) << game.Err();

    rt::test::WarningCapture warnings;
    rt::KeyValueStore store(progressFile_);
    rt::StoreFile::ReadResult after = OnDisk();
    if (!start.empty() || after.status != Status::Missing) {
      EXPECT_EQ(store.HowOpened(), rt::KeyValueStore::Opened::AsSaved);
      ASSERT_EQ(after.status, Status::Ok) << after.reason;
    }
    EXPECT_EQ(warnings.Count(), 0) << warnings.Last();
    EXPECT_EQ(model.Check(after.values), "") << Describe(after.values);
    EXPECT_EQ(FlowModel::KeepsAll(lastSeen, after.values), "")
        << "seen " << Describe(lastSeen) << "\nafter " << Describe(after.values);
    if (HasFailure()) return;
    for (size_t jet = 1; jet < prices_.size(); ++jet)
      jetsBought += IntOf(after.values, JetKey(jet)) - IntOf(start, JetKey(jet));
    progressed += after.values != start;
  }
  // The kills must have hit a game that got somewhere.
  EXPECT_GT(jetsBought, 0);
  EXPECT_GT(progressed, 10);
}

// A test harness may kill the game the moment it reads the end line: by then
// the last save is on disk.
TEST_F(ProgressUnderTrouble, TheEndLineComesOnlyOnceTheLastSaveIsOnDisk) {
  for (int round = 1; round <= 10; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    WriteFile(scratch_.Dir() / "end.script",
              "frames 1\nstore set probe " + std::to_string(round) + "\nstore save\n");
    GameProcess game(scratch_.Dir() / "home", {"--script", (scratch_.Dir() / "end.script").string()},
                     scratch_.Dir() / "output");
    ASSERT_TRUE(game.Started());
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (game.Out().find("\"end\"") == std::string::npos && std::chrono::steady_clock::now() < limit)
      std::this_thread::yield();
    game.Kill();
    EXPECT_EQ(IntOf(OnDisk().values, "probe"), round);
  }
}

TEST_F(ProgressUnderTrouble, AFullDiskIsToldAndPlayGoesOnWithTheLastSaveKept) {
  if (!MountTmpfs("size=64k")) GTEST_SKIP() << "cannot mount a small tmpfs here (needs mount rights)";
  std::string out, err;
  ASSERT_EQ(PlayThrough(4, out, err).Describe(), "exit status 0") << err;
  const rt::StoreFile::ReadResult before = OnDisk();
  ASSERT_EQ(before.status, Status::Ok);
  {
    std::ofstream filler(progressDir_ / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) filler.flush();
  }
  ExpectPlayGoesOnKeeping(before, "the last save that fitted is kept whole");
}

// The player hears of it in the game at once, the quit says what it could not
// keep, and so does the next start: a jet bought meanwhile is never silently gone.
TEST_F(ProgressUnderTrouble, AFailedSaveIsToldInTheGameAndWhatTheQuitLostAtTheNextStart) {
  if (!MountTmpfs("size=1m")) GTEST_SKIP() << "cannot mount a tmpfs here (needs mount rights)";
  std::string out, err;
  ASSERT_EQ(PlayThrough(4, out, err).Describe(), "exit status 0") << err;
  ASSERT_EQ(::mount(nullptr, progressDir_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
  // Told once, at the first save that failed (the notice has gone again since).
  ASSERT_EQ(PlayThroughThen(8, "print text save_notice_text\n", out, err).Describe(), "exit status 0") << err;
  EXPECT_NE(out.find("Your progress cannot be saved right now: the disk is read-only. The game keeps it"),
            std::string::npos)
      << out;
  EXPECT_NE(err.find("could not be saved (the disk is read-only) and is not kept"), std::string::npos) << err;

  ASSERT_EQ(::mount(nullptr, progressDir_.c_str(), nullptr, MS_REMOUNT, nullptr), 0);
  WriteFile(scratch_.Dir() / "next.script", "frames 3\nprint text save_notice_text\n");
  ASSERT_EQ(RunGame(scratch_.Dir() / "home", {"--script", (scratch_.Dir() / "next.script").string()},
                    scratch_.Dir() / "output", &out, &err)
                .Describe(),
            "exit status 0")
      << err;
  EXPECT_NE(out.find("Your last game could not be saved (the disk is read-only)"), std::string::npos) << out;
}

TEST_F(ProgressUnderTrouble, AReadOnlyFolderIsToldAndPlayGoesOnWithWhatIsStored) {
  if (!MountTmpfs("size=1m")) GTEST_SKIP() << "cannot mount a tmpfs here (needs mount rights)";
  std::string out, err;
  ASSERT_EQ(PlayThrough(4, out, err).Describe(), "exit status 0") << err;
  const rt::StoreFile::ReadResult before = OnDisk();
  ASSERT_EQ(before.status, Status::Ok);
  // Root writes through permission bits; only a read-only mount stops it.
  ASSERT_EQ(::mount(nullptr, progressDir_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
  ExpectPlayGoesOnKeeping(before, "what was stored is still there");
}

}  // namespace
}  // namespace process
