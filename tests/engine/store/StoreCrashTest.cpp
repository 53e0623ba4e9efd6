// Progress under hard stops and a hostile disk: a player killed mid-save, a full
// disk, a folder that turned read-only. The file must always read back, hold
// only values a save wrote, and keep everything a completed save wrote.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreFile.h"
#include "tests/support/WarningCapture.h"

namespace fs = std::filesystem;
using Opened = rt::KeyValueStore::Opened;

namespace {

constexpr int kJets = 9;

// One round of play as the game does it: coins collected, a jet bought, the
// fuel gauge moved, then a save. Every value follows from the round, so a file
// mixing two saves, or holding a value no save wrote, shows.
void PlayRound(rt::KeyValueStore& store, int round) {
  store.SetInt("round", round);
  store.SetInt("coins", round * 10);
  store.SetFloat("fuel", static_cast<float>(round) * 0.5f);
  store.SetString("pilot", "ace-" + std::to_string(round));
  store.SetInt("jet" + std::to_string(round % kJets), round);
  store.Save();
}

// Empty when `store` holds exactly what the save of its round wrote.
std::string CheckRound(const rt::KeyValueStore& store) {
  const int round = store.GetInt("round", -1);
  if (round < 0) return store.HasKey("coins") ? "values without a round" : "";
  if (store.GetInt("coins") != round * 10) return "coins of another save";
  if (store.GetFloat("fuel") != static_cast<float>(round) * 0.5f) return "fuel of another save";
  if (store.GetString("pilot") != "ace-" + std::to_string(round)) return "pilot of another save";
  for (int jet = 0; jet < kJets; ++jet) {
    // The last round that bought this jet, if any has.
    int bought = round - ((round - jet) % kJets + kJets) % kJets;
    std::string key = "jet" + std::to_string(jet);
    if (bought < 0 ? store.HasKey(key) : store.GetInt(key, -1) != bought) return key + " of another save";
  }
  return "";
}

// Plays from `first` on, saving each round and telling the parent through `fd`
// once the save is on disk, until it is killed.
[[noreturn]] void PlayUntilKilled(const fs::path& file, int first, int fd) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  rt::KeyValueStore store(file);
  for (int round = first; round < first + 100000; ++round) {
    PlayRound(store, round);
    store.Flush();
    if (::write(fd, &round, sizeof round) != sizeof round) break;
  }
  ::_exit(0);
}

class StoreCrashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / ("kvs-crash-" + std::to_string(::getpid()) + "-" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = dir_ / "progress.json";
  }
  void TearDown() override {
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
    ::chmod(dir_.c_str(), 0755);
    fs::remove_all(dir_);
  }

  // A small tmpfs over the folder (root with mount rights only); false otherwise.
  bool MountTmpfs(const char* size) {
    mounted_ = ::mount("tmpfs", dir_.c_str(), "tmpfs", 0, size) == 0;
    return mounted_;
  }

  // The failed save was told in one clear line naming the file (a quit during
  // the trouble adds its own line on what is not kept).
  void ExpectSaveFailureTold(const rt::test::WarningCapture& warnings) const {
    ASSERT_GE(warnings.Count(), 1);
    int told = 0;
    for (const std::string& line : warnings.Lines())
      told += line.find(file_.string() + " cannot be saved: ") != std::string::npos;
    EXPECT_EQ(told, 1) << warnings.Last();
  }
  // The file holds exactly the save of `round`.
  void ExpectOnDisk(int round, const char* why) const {
    rt::KeyValueStore onDisk(file_);
    EXPECT_EQ(onDisk.GetInt("round", -1), round) << why;
    EXPECT_EQ(CheckRound(onDisk), "");
  }

  fs::path dir_;
  fs::path file_;
  bool mounted_ = false;
};

TEST_F(StoreCrashTest, KilledAtRandomMomentsWhileSavingLosesNothingSaved) {
  std::mt19937 rng(17);
  int lastCompleted = -1;
  for (int kill = 0; kill < 50; ++kill) {
    int pipeFds[2];
    ASSERT_EQ(::pipe2(pipeFds, O_CLOEXEC), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      PlayUntilKilled(file_, lastCompleted + 1, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(200 + rng() % 20000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    for (int round; ::read(pipeFds[0], &round, sizeof round) == sizeof round;) lastCompleted = round;
    ::close(pipeFds[0]);

    SCOPED_TRACE("kill " + std::to_string(kill) + " after round " + std::to_string(lastCompleted));
    rt::test::WarningCapture warnings;
    rt::KeyValueStore store(file_);
    EXPECT_EQ(store.HowOpened(), Opened::AsSaved);
    EXPECT_EQ(warnings.Count(), 0) << warnings.Last();
    EXPECT_EQ(CheckRound(store), "");
    const int round = store.GetInt("round", -1);
    // The save under way when the kill came may or may not have landed.
    EXPECT_GE(round, lastCompleted) << "a completed save was lost";
    EXPECT_LE(round, lastCompleted + 1) << "a save that never ran";
    if (::testing::Test::HasFailure()) return;
    lastCompleted = round;
  }
  EXPECT_GT(lastCompleted, 0) << "no save ever completed before a kill";
}

TEST_F(StoreCrashTest, FullDiskKeepsTheLastSaveAndPlayGoesOn) {
  if (!MountTmpfs("size=64k"))
    GTEST_SKIP() << "cannot mount a small tmpfs here (needs root with mount rights): disk-full case skipped";
  rt::test::WarningCapture warnings;
  rt::KeyValueStore store(file_);
  PlayRound(store, 0);
  store.Flush();
  {
    // Fill the disk to the last block.
    std::ofstream filler(dir_ / "filler", std::ios::binary);
    std::string block(4096, 'x');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) filler.flush();
  }
  for (int round = 1; round <= 3; ++round) {
    PlayRound(store, round);
    store.Flush();
  }
  EXPECT_EQ(store.GetInt("round"), 3) << "play goes on with the values in memory";
  ExpectSaveFailureTold(warnings);
  ExpectOnDisk(0, "the last save that fitted is kept whole");
  fs::remove(dir_ / "filler");
  store.Save();  // the failed save is retried once there is room
  store.Flush();
  ExpectOnDisk(3, "the retried save lands");
}

TEST_F(StoreCrashTest, ReadOnlyFolderKeepsWhatIsStoredAndPlayGoesOn) {
  {
    rt::KeyValueStore store(file_);
    PlayRound(store, 0);
  }
  // Root writes through permission bits; a read-only mount stops it.
  if (::geteuid() == 0) {
    if (!MountTmpfs("size=1m"))
      GTEST_SKIP() << "running as root without mount rights: a read-only folder cannot be made here";
    rt::KeyValueStore store(file_);
    PlayRound(store, 0);
    store.Flush();
    ASSERT_EQ(::mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
  } else {
    ASSERT_EQ(::chmod(dir_.c_str(), 0555), 0);
  }
  rt::test::WarningCapture warnings;
  {
    rt::KeyValueStore store(file_);
    EXPECT_EQ(store.HowOpened(), Opened::AsSaved);
    EXPECT_EQ(store.GetInt("round", -1), 0);
    PlayRound(store, 1);
    store.Flush();
    EXPECT_EQ(store.GetInt("round"), 1) << "play goes on with the values in memory";
  }
  ExpectSaveFailureTold(warnings);
  ExpectOnDisk(0, "what was stored before is still there");
}

}  // namespace
