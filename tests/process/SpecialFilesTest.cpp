// Every reader of an outside file, handed what is not a regular file of a sane
// size: a pipe (never written to), a folder, a link to nothing, a loop of links,
// a link to /dev/zero and a file past the size limit. What the game needs ends
// it with status 2, naming the file; what it can do without (progress, settings)
// is told and play goes on. Never a hang, a crash or memory without end.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/ads/AdSettings.h"
#include "engine/core/OutsideFile.h"
#include "tests/fuzz/Mutator.h"
#include "tests/process/GameProcess.h"

namespace process {
namespace {

using fuzz::Source;

enum class Special { Pipe, Folder, LinkToNothing, LinkLoop, LinkToZeros, Oversize };

struct SpecialKind {
  Special special;
  const char* name;
};
constexpr SpecialKind kSpecials[] = {
    {Special::Pipe, "a pipe"},
    {Special::Folder, "a folder"},
    {Special::LinkToNothing, "a link to nothing"},
    {Special::LinkLoop, "a loop of links"},
    {Special::LinkToZeros, "a link to /dev/zero"},
    {Special::Oversize, "an oversized file"},
};

void PutSpecial(const fs::path& file, Special special) {
  std::error_code ec;
  fs::remove_all(file, ec);
  fs::create_directories(file.parent_path());
  switch (special) {
    case Special::Pipe:
      ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
      break;
    case Special::Folder:
      fs::create_directory(file);
      WriteFile(file / "inside.txt", "a folder that is not empty");
      break;
    case Special::LinkToNothing:
      fs::create_symlink(file.parent_path() / "gone", file);
      break;
    case Special::LinkLoop:
      fs::create_symlink(file.filename().string() + ".other", file);
      fs::create_symlink(file.filename(), file.string() + ".other");
      break;
    case Special::LinkToZeros:
      fs::create_symlink("/dev/zero", file);
      break;
    case Special::Oversize:
      // Sparse: past every reader's limit without using the disk.
      WriteFile(file, "{");
      fs::resize_file(file, (std::uintmax_t{1} << 30));
      break;
  }
}

struct Reader {
  const char* name;
  fs::path (*file)(const fs::path& assets, const fs::path& data, const fs::path& script);
  const char* script;
  bool needed;  // the game cannot run without it: status 2
};

constexpr const char* kStartOnly = "frames 2\n";
constexpr const char* kToMenu =
    "network off\nframes 1\nload main_menu\nframes 2\n"
    "call main_menu_script MainMenuController.RateUSOnClick\n";

const Reader kReaders[] = {
    {"scene", [](const fs::path& a, const fs::path&, const fs::path&) { return a / "scenes/main_menu.json"; },
     kStartOnly, true},
    {"template",
     [](const fs::path& a, const fs::path&, const fs::path&) { return a / "templates/special_check.json"; },
     "load special_check\nframes 2\n", true},
    {"sprite",
     [](const fs::path& a, const fs::path&, const fs::path&) { return a / "sprites/splash/sky.svg"; },
     kStartOnly, true},
    {"sound",
     [](const fs::path& a, const fs::path&, const fs::path&) { return a / "sounds/button_click.json"; },
     kToMenu, true},
    {"driver script", [](const fs::path&, const fs::path&, const fs::path& s) { return s; }, kStartOnly,
     true},
    {"progress", [](const fs::path&, const fs::path& d, const fs::path&) { return d / "data/progress.json"; },
     kToMenu, false},
    {"settings",
     [](const fs::path&, const fs::path& d, const fs::path&) { return d / "config/settings.json"; }, kToMenu,
     false},
    {"ad settings",
     [](const fs::path&, const fs::path& d, const fs::path&) {
       return d / "config" / rt::AdSettings::kFileName;
     },
     kToMenu, false},
};

class SpecialFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(Source() / "assets", assets_, fs::copy_options::recursive);
    WriteFile(assets_ / "scenes/special_check.json",
              R"({"scene": "special_check", "buildIndex": 99, "objects": [{"template": "@special_check"}]})");
  }

  Scratch scratch_{"special-files"};
  fs::path assets_ = scratch_.Dir() / "assets";
  fs::path data_ = scratch_.Dir() / "data";
  fs::path script_ = scratch_.Dir() / "run.script";
};

TEST_F(SpecialFiles, AreToldByNameAndNeverHangTheGame) {
  for (const Reader& reader : kReaders) {
    for (const SpecialKind& kind : kSpecials) {
      SCOPED_TRACE(std::string(reader.name) + " as " + kind.name);
      fs::remove_all(data_);
      WriteFile(script_, reader.script);
      const fs::path file = reader.file(assets_, data_, script_);
      const std::string saved = fs::is_regular_file(file) ? ReadFile(file) : "";
      PutSpecial(file, kind.special);

      GameProcess game(data_, {"--assets", assets_.string(), "--script", script_.string()},
                       scratch_.Dir() / "output");
      ASSERT_TRUE(game.Started());
      Ending ending = game.Wait(std::chrono::seconds(20));
      const std::string err = game.Err();
      EXPECT_TRUE(ending.exited) << ending.Describe() << "\n" << err;
      EXPECT_EQ(ending.status, reader.needed ? 2 : 0) << err;
      // A progress file that links to nothing is simply not there yet: a first start.
      const bool told = !(std::string(reader.name) == "progress" && kind.special == Special::LinkToNothing);
      if (told) {
        EXPECT_NE(err.find(file.string()), std::string::npos) << "the file is not named:\n" << err;
      }

      std::error_code ec;
      fs::remove_all(file, ec);
      fs::remove(file.string() + ".other", ec);
      if (!saved.empty()) WriteFile(file, saved);
    }
  }
}

TEST(OutsideFile, ReadsARegularFileUpToItsLimit) {
  Scratch scratch("outside-file");
  const fs::path file = scratch.Dir() / "f.json";
  WriteFile(file, "12345");
  std::string text;
  EXPECT_TRUE(rt::OutsideFile::Read(file, 5, text).Ok());
  EXPECT_EQ(text, "12345");
  rt::OutsideFile::Result over = rt::OutsideFile::Read(file, 4, text);
  EXPECT_EQ(over.status, rt::OutsideFile::Status::TooLarge);
  EXPECT_TRUE(text.empty());
  // /proc states no size: the limit still holds while reading.
  EXPECT_EQ(rt::OutsideFile::Read("/proc/self/maps", 16, text).status, rt::OutsideFile::Status::TooLarge);
}

}  // namespace
}  // namespace process
