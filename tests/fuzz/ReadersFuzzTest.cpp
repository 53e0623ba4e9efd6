// Mutated copies of the shipped scenes and templates, progress files, settings
// files and driver scripts: every reader either accepts its input or refuses it
// with the file, the place and the reason. A crash, a hang or a sanitizer report
// ends the run.
#include <unistd.h>

#include "Mutator.h"
#include "engine/ads/AdSettings.h"
#include "engine/app/App.h"
#include "engine/core/World.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/Template.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/device/DeviceSettings.h"
#include "engine/driver/ScriptParser.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/render/Sprite.h"
#include "engine/store/StoreFile.h"
#include "game/GameTypes.h"
#include "tests/support/TestApp.h"
#include "tests/support/WarningCapture.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Texts(const std::vector<fs::path>& files) {
  std::vector<std::string> texts;
  texts.reserve(files.size());
  for (const auto& f : files) texts.push_back(ReadText(f));
  return texts;
}

std::vector<std::string> Texts(const fs::path& dir, const char* extension) {
  return Texts(FilesUnder(dir, extension));
}

// A refusal must name `file` and give a reason after it.
std::string NamesFileAndReason(const std::string& error, const std::string& file) {
  auto at = error.find(file + ": ");
  if (at == std::string::npos) return "the error does not name " + file + ": " + error;
  if (error.size() <= at + file.size() + 2) return "the error gives no reason: " + error;
  return "";
}

// A scratch folder of this process, removed at the end of the test.
class Scratch {
 public:
  explicit Scratch(const char* name)
      : dir_(fs::temp_directory_path() /
             ("skybolt-fuzz-" + std::string(name) + "-" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  const fs::path& Dir() const { return dir_; }

 private:
  fs::path dir_;
};

TEST(ReadersFuzz, ProgressFile) {
  std::vector<std::string> seeds = Texts(Corpus() / "store", ".json");
  rt::StoreValues sample = {{"coins", 40}, {"volume", 0.25f}, {"pilot", std::string("Ace")}};
  seeds.push_back(rt::StoreFile::Serialize(sample));
  RunMutants("store", seeds, Rounds(3000), [](const std::string& text) -> std::string {
    auto read = rt::StoreFile::Parse(text);
    using Status = rt::StoreFile::ReadResult::Status;
    if (read.status == Status::Corrupt) return read.reason.empty() ? "refused without a reason" : "";
    if (read.status != Status::Ok) return "neither read nor refused";
    // What was read is written back exactly as it reads again.
    std::string once = rt::StoreFile::Serialize(read.values);
    auto again = rt::StoreFile::Parse(once);
    if (again.status != Status::Ok) return "its own output is refused: " + again.reason;
    if (rt::StoreFile::Serialize(again.values) != once) return "values change on the way back";
    return "";
  });
}

// Cases the fuzz tests found, kept: each is refused with its place and reason.
TEST(ReadersFuzz, KeptProgressCasesAreRefused) {
  struct Case {
    const char* file;
    const char* reason;
  };
  for (const Case& c : {Case{"number_overflow.json", "a number out of range at byte 43"},
                        Case{"float_overflow.json", "bad entry for key \"speed\""}}) {
    auto read = rt::StoreFile::Read(Corpus() / "store" / c.file);
    EXPECT_EQ(read.status, rt::StoreFile::ReadResult::Status::Corrupt) << c.file;
    EXPECT_EQ(read.reason, c.reason) << c.file;
  }
}

TEST(ReadersFuzz, DriverScript) {
  std::vector<std::string> seeds = Texts(Source() / "tests/e2e", ".script");
  for (auto& s : Texts(Corpus() / "script", ".script")) seeds.push_back(s);
  RunMutants("script", seeds, Rounds(3000), [](const std::string& source) -> std::string {
    std::vector<rt::ScriptCommand> commands;
    auto error = rt::ScriptParser::Parse(source, commands);
    if (!error) return "";
    int lines = 1 + static_cast<int>(std::count(source.begin(), source.end(), '\n'));
    if (error->line < 1 || error->line > lines) return "error on line " + std::to_string(error->line);
    return error->message.empty() ? "refused without a reason" : "";
  });
}

TEST(ReadersFuzz, SettingsFiles) {
  Scratch scratch("settings");
  const fs::path file = scratch.Dir() / "settings.json";
  auto check = [&](auto load) {
    return [&, load](const std::string& text) -> std::string {
      WriteText(file, text);
      std::string problem = load();
      return problem.empty() ? "" : NamesFileAndReason(problem, file.string());
    };
  };
  rt::test::WarningCapture warnings;
  // Each reader mutates its own file, so mutants reach past the unknown-key check.
  RunMutants("device", Texts({Corpus() / "settings/device.json"}), Rounds(300), check([&] {
               std::string problem;
               rt::DeviceSettings::Load(file, problem);
               return problem;
             }));
  RunMutants("ads", Texts({Corpus() / "settings/ads.json"}), Rounds(300), check([&] {
               std::string error;
               rt::AdSettings::Load(file, &error);
               return error;
             }));
}

// Mutated root tags of the shipped sprites and of files stating odd sizes: a
// sprite is measured or refused with a reason, and what is measured draws.
// Only the root is mutated, where a file states its size; what the SVG
// library makes of broken shapes inside is its own affair.
TEST(ReadersFuzz, SpriteSizes) {
  std::vector<std::string> roots;
  for (const auto& art : {Texts(Corpus() / "sprites", ".svg"), Texts(Source() / "assets/sprites", ".svg")})
    for (const std::string& svg : art) roots.push_back(svg.substr(0, svg.find('>', svg.find("<svg")) + 1));
  rt::SoftwareTarget target(64, 64);
  ASSERT_TRUE(target.ok());
  rt::test::WarningCapture warnings;  // art the library refuses at drawing is a warning
  RunMutants("sprite", roots, Rounds(1500), [&](const std::string& root) -> std::string {
    std::string error;
    rt::Sprite sprite =
        rt::Sprite::FromSvg("mutant", root + R"(<rect width="9" height="9" fill="#e63946"/></svg>)", &error);
    if (!sprite) return error.size() > 15 && error.starts_with("sprite mutant: ") ? "" : "refused: " + error;
    target.cache().Sprite(*sprite.asset(), 24, 24);
    target.cache().Clear();
    return "";
  });
}

// The game's classes over a copy of the shipped templates, so a mutant can
// stand in for any one of them.
class LoaderFuzz : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(Source() / "assets/templates", scratch_.Dir() / "templates", fs::copy_options::recursive);
    fs::create_directories(scratch_.Dir() / "scenes");
    skybolt::RegisterGameTypes();
    rt::AppOptions options = skytest::BareAppOptions();
    options.assetsDir = scratch_.Dir();
    app_ = std::make_unique<rt::App>(options);
  }
  void TearDown() override { app_.reset(); }

  Scratch scratch_{"loader"};
  std::unique_ptr<rt::App> app_;
  rt::test::WarningCapture errors_;  // the loaders' refusals are expected here
};

TEST_F(LoaderFuzz, Scenes) {
  const fs::path file = scratch_.Dir() / "scenes/mutant.json";
  std::vector<std::string> seeds = Texts(Source() / "assets/scenes", ".json");
  for (auto& kept : Texts(Corpus() / "scenes", ".json")) seeds.push_back(kept);
  RunMutants("scene", seeds, Rounds(150), [&](const std::string& text) {
    WriteText(file, text);
    std::string error;
    bool loaded = rt::LoadSceneFile({"mutant", 0, file.string()}, error);
    app_->GetWorld().DestroySceneObjects();
    return loaded ? std::string() : NamesFileAndReason(error, file.string());
  });
}

TEST_F(LoaderFuzz, KeptSceneCasesAreRefused) {
  const fs::path file = Corpus() / "scenes/number_overflow.json";
  std::string error;
  EXPECT_FALSE(rt::LoadSceneFile({"kept", 0, file.string()}, error));
  EXPECT_EQ(error, file.string() + ": number out of range at line 4, column 47");
}

TEST_F(LoaderFuzz, Templates) {
  const fs::path root = scratch_.Dir() / "templates";
  std::vector<fs::path> files = FilesUnder(root, ".json");
  std::vector<std::string> originals = Texts(files);
  // Each seed carries its template's path on its first line, so a mutant
  // replaces the file it came from.
  std::vector<std::string> seeds;
  for (size_t i = 0; i < files.size(); ++i) seeds.push_back(std::to_string(i) + "\n" + originals[i]);
  RunMutants("template", seeds, Rounds(250), [&](const std::string& input) -> std::string {
    size_t newline = input.find('\n');
    size_t index = std::strtoul(input.c_str(), nullptr, 10) % files.size();
    if (newline == std::string::npos) return "";
    WriteText(files[index], input.substr(newline + 1));
    rt::TemplateLibrary::Clear();
    std::string error;
    rt::Template t = rt::Template::Load(
        "@" + fs::relative(files[index], root).replace_extension().generic_string(), &error);
    WriteText(files[index], originals[index]);
    if (t) return "";
    return error.find(".json: ") == std::string::npos ? "the error names no file: " + error : "";
  });
}

}  // namespace
}  // namespace fuzz
