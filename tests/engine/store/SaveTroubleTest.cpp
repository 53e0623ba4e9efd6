// A save that cannot reach the disk is told (once per trouble, with a cause in
// a player's words), kept and tried again without waiting for the game's next
// save; what a quit could not keep is noted for the next start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <optional>

#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreFile.h"

namespace fs = std::filesystem;

namespace {

class SaveTroubleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / ("save-trouble-" + std::to_string(::getpid()) + "-" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    folder_ = dir_ / "data";
    file_ = folder_ / "progress.json";
    note_ = dir_ / "state" / "unsaved-progress.json";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A file where the store's folder should be: every write fails, also for root.
  void Block() {
    fs::remove_all(folder_);
    std::ofstream(folder_) << "in the way";
  }
  void Unblock() { fs::remove_all(folder_); }
  // A folder where the save's temporary file goes: writes fail, the file stays.
  void BlockKeepingTheFile() { fs::create_directories(rt::StoreFile::TemporaryOf(file_)); }
  void UnblockKeepingTheFile() { fs::remove_all(rt::StoreFile::TemporaryOf(file_)); }
  int OnDisk(const char* key) {
    rt::StoreFile::ReadResult read = rt::StoreFile::Read(file_);
    auto it = read.values.find(key);
    return it == read.values.end() ? -1 : std::get<int>(it->second);
  }

  fs::path dir_;
  fs::path folder_, file_, note_;
};

TEST_F(SaveTroubleTest, IsToldOncePerTroubleAndTheSaveIsTriedAgain) {
  rt::KeyValueStore store(file_, note_);
  EXPECT_EQ(store.Trouble().episode, 0);
  Block();
  store.SetInt("coins", 300);
  store.Save();
  store.Flush();
  rt::KeyValueStore::SaveTrouble trouble = store.Trouble();
  EXPECT_TRUE(trouble.failing);
  EXPECT_EQ(trouble.episode, 1);
  EXPECT_EQ(trouble.cause, "its save folder is gone");
  // More saves while it lasts are the same trouble.
  store.SetInt("coins", 400);
  store.Save();
  store.Flush();
  EXPECT_EQ(store.Trouble().episode, 1);

  // The cause goes; the next retry writes what was saved, with no Save call,
  // and nothing the game has not saved.
  Unblock();
  store.SetInt("unsaved", 1);
  store.RetryIfFailing(10);
  store.Flush();
  EXPECT_FALSE(store.Trouble().failing);
  EXPECT_EQ(OnDisk("coins"), 400);
  EXPECT_EQ(OnDisk("unsaved"), -1);

  Block();
  store.SetInt("coins", 500);
  store.Save();
  store.Flush();
  EXPECT_EQ(store.Trouble().episode, 2) << "a new trouble is told again";
  Unblock();
}

TEST_F(SaveTroubleTest, AQuitThatCannotSaveIsToldAtTheNextStart) {
  {
    rt::KeyValueStore store(file_, note_);
    store.SetInt("coins", 100);
    store.SetInt("jet2", 0);
    store.Save();
    store.Flush();
    BlockKeepingTheFile();
    store.SetInt("coins", 1300);
    store.SetInt("jet2", 1);  // bought while the disk said no
    store.Save();
  }
  UnblockKeepingTheFile();
  ASSERT_TRUE(fs::exists(note_));
  {
    rt::KeyValueStore next(file_, note_);
    const auto& unkept = next.UnkeptAtLastQuit();
    ASSERT_TRUE(unkept.has_value());
    EXPECT_EQ(unkept->cause, "the disk reported an error");
    EXPECT_GT(unkept->lastSaved, 0);
    EXPECT_EQ(unkept->keys, (std::vector<std::string>{"coins", "jet2"}));
    EXPECT_EQ(next.GetInt("coins"), 100) << "the last save that went through";
  }
  EXPECT_FALSE(fs::exists(note_)) << "told once";
  rt::KeyValueStore third(file_, note_);
  EXPECT_FALSE(third.UnkeptAtLastQuit().has_value());
}

TEST_F(SaveTroubleTest, AQuitThatCouldSaveAfterAllLeavesNoNote) {
  {
    rt::KeyValueStore store(file_, note_);
    Block();
    store.SetInt("coins", 100);
    store.Save();
    store.Flush();
    ASSERT_TRUE(store.Trouble().failing);
    Unblock();  // space freed before the quit: its last try goes through
  }
  EXPECT_FALSE(fs::exists(note_));
  EXPECT_EQ(OnDisk("coins"), 100);
}

}  // namespace
