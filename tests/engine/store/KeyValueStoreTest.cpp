#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/store/KeyValueStore.h"

namespace fs = std::filesystem;
using Opened = rt::KeyValueStore::Opened;

namespace {

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteText(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// The operational log may go to either standard stream; take both.
void StartCapture() {
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
}
std::string StopCapture() {
  std::string out = ::testing::internal::GetCapturedStdout();
  return out + ::testing::internal::GetCapturedStderr();
}

int CountLines(const std::string& text, const std::string& needle) {
  int count = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (line.find(needle) != std::string::npos) ++count;
  return count;
}

// A fresh folder per test; the store file sits one level down so creating it is covered.
class KeyValueStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / ("kvs-" + std::to_string(::getpid()) + "-" + info->name());
    fs::remove_all(dir_);
    file_ = dir_ / "skybolt" / "progress.json";
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Aside() const {
    for (const auto& entry : fs::directory_iterator(file_.parent_path()))
      if (entry.path().filename().string().starts_with("progress.json.corrupt-")) return entry.path();
    return {};
  }
  // Opens the store with the log captured; returns the warning lines naming the file.
  int OpenCountingWarnings(std::optional<rt::KeyValueStore>& store) {
    StartCapture();
    store.emplace(file_);
    return CountLines(StopCapture(), file_.string());
  }

  fs::path dir_;
  fs::path file_;
};

TEST_F(KeyValueStoreTest, ValuesSurviveReopenAndMissingOrMistypedKeysReadAsDefault) {
  const std::string oddKey = "a \"quoted\"\\key\n\twith ünïcode ✈";
  {
    rt::KeyValueStore store(file_);
    store.SetInt("coins", 1250);
    store.SetInt("min", INT32_MIN);
    store.SetInt("max", INT32_MAX);
    store.SetFloat("volume", 0.1f);
    store.SetFloat("tiny", 1e-38f);
    store.SetFloat("inf", -INFINITY);
    store.SetFloat("nan", NAN);
    store.SetString("pilot", "Ace \"Red\"\n");
    store.SetString(oddKey, "");
    store.SetString("", "empty key");
    store.Save();
  }
  rt::KeyValueStore store(file_);
  EXPECT_EQ(store.GetInt("coins"), 1250);
  EXPECT_EQ(store.GetInt("min"), INT32_MIN);
  EXPECT_EQ(store.GetInt("max"), INT32_MAX);
  EXPECT_EQ(store.GetFloat("volume"), 0.1f);
  EXPECT_EQ(store.GetFloat("tiny"), 1e-38f);
  EXPECT_EQ(store.GetFloat("inf"), -INFINITY);
  EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
  EXPECT_EQ(store.GetString("pilot"), "Ace \"Red\"\n");
  EXPECT_TRUE(store.HasKey(oddKey));
  EXPECT_EQ(store.GetString(""), "empty key");
  EXPECT_EQ(store.Keys().size(), 10u);

  EXPECT_EQ(store.GetInt("absent"), 0);
  EXPECT_EQ(store.GetFloat("absent"), 0);
  EXPECT_EQ(store.GetString("absent"), "");
  const std::pair<const char*, std::string_view> held[] = {
      {"absent", ""}, {"coins", "int"}, {"volume", "float"}, {"pilot", "text"}};
  for (auto [key, type] : held) {
    SCOPED_TRACE(key);
    if (type != "int") {
      EXPECT_EQ(store.GetInt(key, 7), 7);
    }
    if (type != "float") {
      EXPECT_EQ(store.GetFloat(key, 2.5f), 2.5f);
    }
    if (type != "text") {
      EXPECT_EQ(store.GetString(key, "x"), "x");
    }
  }
}

TEST_F(KeyValueStoreTest, FileCarriesFormatVersionAndTypedEntries) {
  {
    rt::KeyValueStore store(file_);
    store.SetInt("coins", 5);
    store.SetFloat("volume", 0.5f);
    store.SetString("pilot", "Ace");
    store.Save();
  }
  auto root = nlohmann::json::parse(ReadText(file_));
  EXPECT_EQ(root["format"], 1);
  EXPECT_EQ(root["values"]["coins"], nlohmann::json({{"int", 5}}));
  EXPECT_EQ(root["values"]["volume"], nlohmann::json({{"float", 0.5}}));
  EXPECT_EQ(root["values"]["pilot"], nlohmann::json({{"text", "Ace"}}));
}

TEST_F(KeyValueStoreTest, SaveWritesOnlyWhenSomethingChanged) {
  rt::KeyValueStore store(file_);
  auto writesAfterSave = [&] {
    store.Save();
    store.Flush();
    return store.WritesIssued();
  };
  EXPECT_EQ(writesAfterSave(), 0);  // a fresh store has nothing to write
  EXPECT_FALSE(fs::exists(file_));
  store.SetInt("coins", 1);
  EXPECT_EQ(writesAfterSave(), 1);
  EXPECT_EQ(writesAfterSave(), 1);
  store.SetInt("coins", 1);   // same value
  store.DeleteKey("absent");  // nothing to delete
  EXPECT_EQ(writesAfterSave(), 1);
  store.SetFloat("coins", 1);  // same number, other type: a change
  EXPECT_EQ(writesAfterSave(), 2);
  store.DeleteAll();
  EXPECT_EQ(writesAfterSave(), 3);
  store.DeleteAll();
  EXPECT_EQ(writesAfterSave(), 3);
}

// What a crash or a damaged disk leaves behind, and what the next launch must make of it.
TEST_F(KeyValueStoreTest, RecoversFromWhateverACrashLeaves) {
  const std::string good = R"({"format": 1, "values": {"coins": {"int": 40}}})";
  const std::string older = R"({"format": 1, "values": {"coins": {"int": 30}}})";
  struct Case {
    const char* what;
    std::optional<std::string> main, backup, temporary;
    int expectedCoins;  // 0: empty store
    bool warns;         // one line naming the file
    bool keptAside;     // the unreadable main file is kept under another name
    Opened opened;      // what the game is told
  };
  const Case cases[] = {
      {"stray temporary", good, older, good.substr(0, 20), 40, false, false, Opened::AsSaved},
      {"truncated main, good backup", good.substr(0, 30), older, std::nullopt, 30, true, true,
       Opened::FromBackup},
      {"empty main, good backup", "", older, std::nullopt, 30, true, true, Opened::FromBackup},
      {"garbage main, no backup", "\x01garbage{", std::nullopt, std::nullopt, 0, true, true, Opened::Empty},
      {"newer format", R"({"format": 2, "values": {}})", std::nullopt, std::nullopt, 0, true, true,
       Opened::Empty},
      {"no format", R"({"values": {"coins": {"int": 1}}})", older, std::nullopt, 30, true, true,
       Opened::FromBackup},
      {"mistyped entry", R"({"format": 1, "values": {"coins": {"int": "many"}}})", older, std::nullopt, 30,
       true, true, Opened::FromBackup},
      {"int out of range", R"({"format": 1, "values": {"coins": {"int": 4294967296}}})", std::nullopt,
       std::nullopt, 0, true, true, Opened::Empty},
      {"main missing, backup left", std::nullopt, older, good, 30, true, false, Opened::FromBackup},
      {"both unreadable", "[", "nope", std::nullopt, 0, true, true, Opened::Empty},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    fs::create_directories(file_.parent_path());
    if (c.main) WriteText(file_, *c.main);
    if (c.backup) WriteText(fs::path(file_.string() + ".bak"), *c.backup);
    if (c.temporary) WriteText(fs::path(file_.string() + ".tmp"), *c.temporary);

    std::optional<rt::KeyValueStore> store;
    EXPECT_EQ(OpenCountingWarnings(store), c.warns ? 1 : 0);
    EXPECT_EQ(store->GetInt("coins"), c.expectedCoins);
    EXPECT_EQ(store->HowOpened(), c.opened);
    EXPECT_TRUE(store->Saves());
    store->Flush();  // a restored backup is being written back
    EXPECT_FALSE(fs::exists(file_.string() + ".tmp"));
    fs::path aside = Aside();
    EXPECT_EQ(!aside.empty(), c.keptAside);
    if (c.keptAside) {
      EXPECT_EQ(ReadText(aside), *c.main);
    }

    // Whatever was recovered is what the next launch sees, without another warning.
    store.reset();
    EXPECT_EQ(OpenCountingWarnings(store), 0);
    EXPECT_EQ(store->GetInt("coins"), c.expectedCoins);
    EXPECT_EQ(store->HowOpened(), Opened::AsSaved);
  }
}

// A file that is there but cannot be read (not for its content) may hold the
// player's latest progress: it is never moved, and no save replaces it.
TEST_F(KeyValueStoreTest, AFileThatCannotBeReadIsLeftAloneAndNothingIsSaved) {
  const std::string latest = R"({"format": 1, "values": {"coins": {"int": 777}}})";
  const std::string older = R"({"format": 1, "values": {"coins": {"int": 770}}})";
  const bool root = ::geteuid() == 0;  // permissions do not stop root
  // Reading /proc/self/mem at offset 0 fails with EIO: an I/O error anyone can cause.
  const fs::path ioError = "/proc/self/mem";
  enum class Main { Unreadable, IoError, Folder, Corrupt };
  struct Case {
    const char* what;
    Main main;
    std::optional<std::string> backup;  // text of the backup, if any
    bool backupIoError;                 // the backup itself cannot be read
    int expectedCoins;
  };
  const Case cases[] = {
      {"permission denied, backup", Main::Unreadable, older, false, 770},
      {"I/O error, backup", Main::IoError, older, false, 770},
      {"I/O error, no backup", Main::IoError, std::nullopt, false, 0},
      {"a folder in its place", Main::Folder, older, false, 770},
      {"corrupt main, backup cannot be read", Main::Corrupt, std::nullopt, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.main == Main::Unreadable && root) continue;
    fs::remove_all(dir_);
    fs::create_directories(file_.parent_path());
    const fs::path backup = file_.string() + ".bak";
    switch (c.main) {
      case Main::Unreadable:
        WriteText(file_, latest);
        fs::permissions(file_, fs::perms::none);
        break;
      case Main::IoError:
        fs::create_symlink(ioError, file_);
        break;
      case Main::Folder:
        fs::create_directory(file_);
        break;
      case Main::Corrupt:
        WriteText(file_, "{");
        break;
    }
    if (c.backup) WriteText(backup, *c.backup);
    if (c.backupIoError) fs::create_symlink(ioError, backup);

    std::optional<rt::KeyValueStore> store;
    StartCapture();
    store.emplace(file_);
    std::string log = StopCapture();
    EXPECT_EQ(CountLines(log, file_.string()), 1) << log;
    EXPECT_EQ(CountLines(log, "nothing is saved this run"), 1) << log;
    EXPECT_EQ(store->GetInt("coins"), c.expectedCoins);
    EXPECT_EQ(store->HowOpened(), Opened::ReadOnly);
    EXPECT_FALSE(store->Saves());

    // Playing on and saving (the first-run defaults, a coin) writes nothing.
    store->SetInt("coins", 0);
    store->Save();
    store.reset();
    EXPECT_EQ(Aside().empty(), c.main != Main::Corrupt) << "only bad content is kept aside";
    if (c.backup) {
      EXPECT_EQ(ReadText(backup), *c.backup);
    }
    if (c.backupIoError) {
      EXPECT_EQ(fs::read_symlink(backup), ioError);
    }
    switch (c.main) {
      case Main::Unreadable:
        fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(rt::KeyValueStore(file_).GetInt("coins"), 777) << "the latest progress is still there";
        break;
      case Main::IoError:
        EXPECT_EQ(fs::read_symlink(file_), ioError);
        break;
      case Main::Folder:
        EXPECT_TRUE(fs::is_directory(file_));
        break;
      case Main::Corrupt:
        EXPECT_FALSE(fs::exists(file_));
        break;
    }
  }
}

TEST_F(KeyValueStoreTest, NothingAlreadySavedIsLost) {
  {
    rt::KeyValueStore store(file_);
    store.SetInt("level", 1);
    store.Save();
    store.Flush();
    store.SetInt("level", 2);
    store.SetString("pilot", "Ace");
    store.Save();
    store.Flush();
    // A third save is cut short: only part of its temporary file reached the disk.
    WriteText(fs::path(file_.string() + ".tmp"), R"({"format": 1, "values": {"lev)");
  }
  rt::KeyValueStore store(file_);
  EXPECT_EQ(store.GetInt("level"), 2);
  EXPECT_EQ(store.GetString("pilot"), "Ace");
  // The backup is the save before, ready should the main file go bad.
  EXPECT_NE(ReadText(file_.string() + ".bak").find("\"int\": 1"), std::string::npos);
}

// Saves in quick succession reach the writer merged; with a Flush after each, one by one.
TEST_F(KeyValueStoreTest, DeletesAndClearsBetweenSavesLandInOrder) {
  for (bool flushEachSave : {false, true}) {
    SCOPED_TRACE(flushEachSave ? "flushed" : "merged");
    fs::remove_all(dir_);
    {
      rt::KeyValueStore store(file_);
      auto save = [&] {
        store.Save();
        if (flushEachSave) store.Flush();
      };
      store.SetInt("a", 1);
      store.SetInt("b", 2);
      save();  // the writer is busy with this one while the next saves queue up
      store.SetInt("e", 7);
      save();
      store.DeleteAll();
      store.SetInt("c", 3);
      save();
      store.DeleteKey("c");
      store.SetInt("d", 4);
      store.SetInt("a", 5);
      save();
      store.SetString("d", "six");
      store.DeleteKey("d");
      save();
    }
    rt::KeyValueStore store(file_);
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"a"});
    EXPECT_EQ(store.GetInt("a"), 5);
  }
}

TEST_F(KeyValueStoreTest, FlushAndDestructorPersistTheLastSave) {
  {
    rt::KeyValueStore store(file_);
    for (int i = 1; i <= 500; ++i) {
      store.SetInt("score", i);
      store.Save();
    }
    store.Flush();
    EXPECT_LE(store.WritesIssued(), 500);  // the newest snapshot may replace waiting ones
    EXPECT_EQ(rt::KeyValueStore(file_).GetInt("score"), 500);

    store.SetInt("score", 501);
    store.Save();
    store.SetInt("unsaved", 1);  // never saved: it must not reach the disk
  }
  rt::KeyValueStore store(file_);
  EXPECT_EQ(store.GetInt("score"), 501);
  EXPECT_FALSE(store.HasKey("unsaved"));
}

TEST_F(KeyValueStoreTest, FailedWriteIsReportedOnceAndRetried) {
  fs::create_directories(dir_);
  WriteText(dir_ / "skybolt", "a file where the folder should be");
  StartCapture();
  std::optional<rt::KeyValueStore> store(std::in_place, file_);
  for (int i = 0; i < 3; ++i) {
    store->SetInt("coins", i + 1);
    store->Save();
    store->Flush();
  }
  EXPECT_EQ(CountLines(StopCapture(), "cannot be saved"), 1);

  fs::remove(dir_ / "skybolt");
  store->Save();  // nothing changed since, but the last write failed
  store->Flush();
  EXPECT_EQ(rt::KeyValueStore(file_).GetInt("coins"), 3);
}

}  // namespace
