// Mutated copies of every kind of file the game reads, given to the real game
// binary. A broken scene, template or script ends it with status 2 and the file,
// the place and the reason; a broken progress or settings file is told the same
// way while play goes on from what is left. Never a crash, a hang or a
// sanitizer report. SKYBOLT_FUZZ_LAUNCHES sets the launches per kind (8).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <random>

#include "engine/ads/AdSettings.h"
#include "engine/device/DeviceSettings.h"
#include "engine/driver/ScriptParser.h"
#include "engine/store/StoreFile.h"
#include "game/GameTypes.h"
#include "tests/fuzz/Mutator.h"
#include "tests/process/GameProcess.h"

namespace process {
namespace {

using fuzz::Mutate;
using fuzz::Source;

int Launches() { return fuzz::EnvInt("SKYBOLT_FUZZ_LAUNCHES", 8); }

// Empty when standard error names a file starting with `path` (a file, or a
// folder ending in '/') and gives a reason after it: "file: reason" or
// "file:line: reason".
std::string NamesFile(const std::string& err, const std::string& path) {
  for (auto at = err.find(path); at != std::string::npos; at = err.find(path, at + 1)) {
    size_t colon = err.find(':', at + path.size());
    if (colon == std::string::npos || err.find('\n', at) < colon) continue;
    size_t reason = err.find_first_not_of(": 0123456789", colon);
    if (reason != std::string::npos && err[reason] != '\n') return "";
  }
  return "standard error does not name " + path + " with a reason:\n" + err;
}

// The game on a copy of the shipped scenes and templates (sprites and sounds
// shared), so one file at a time can be swapped for a mutant.
class BrokenFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    skybolt::RegisterGameTypes();  // the game's driver words, so scripts parse here as in the binary
    fs::create_directories(assets_);
    for (const char* kind : {"scenes", "templates"})
      fs::copy(Source() / "assets" / kind, assets_ / kind, fs::copy_options::recursive);
    for (const char* kind : {"sprites", "sounds"})
      fs::create_directory_symlink(Source() / "assets" / kind, assets_ / kind);
  }

  // One launch on a fresh data folder (with `store` as its progress file, if
  // given) running `script`; every output kept in `out` and `err`.
  Ending Launch(const std::string& script,
                const std::vector<std::pair<std::string, std::string>>& dataFiles = {}) {
    fs::remove_all(data_);
    for (const auto& [name, text] : dataFiles) WriteFile(data_ / name, text);
    WriteFile(scratch_.Dir() / "run.script", script);
    return RunGame(data_,
                   {"--assets", assets_.string(), "--script", (scratch_.Dir() / "run.script").string()},
                   scratch_.Dir() / "output", &out_, &err_);
  }

  // Runs `launch` on up to Launches() mutants of `seeds` that `useful` keeps;
  // each returns a failure or "". Fails at the first failing launch, naming
  // where its mutant is kept.
  template <class Useful, class LaunchOne>
  void ForMutants(const char* kind, const std::vector<std::string>& seeds, Useful useful, LaunchOne launch) {
    ASSERT_FALSE(seeds.empty()) << kind;
    std::mt19937 rng(fuzz::Seed());
    int launched = 0;
    for (int attempt = 0; launched < Launches() && attempt < 200 * Launches(); ++attempt) {
      size_t seed = rng() % seeds.size();
      std::string mutant = Mutate(seeds[seed], rng);
      if (!useful(seed, mutant)) continue;
      ++launched;
      std::string failure = launch(seed, mutant);
      if (!failure.empty()) {
        fs::path kept =
            fs::temp_directory_path() / ("skybolt-broken-" + std::string(kind) + "-" +
                                         std::to_string(fuzz::Seed()) + "-" + std::to_string(attempt));
        WriteFile(kept, mutant);
        FAIL() << kind << " mutant (seed " << fuzz::Seed() << ", attempt " << attempt << ", kept as "
               << kept.string() << "): " << failure;
      }
    }
    EXPECT_EQ(launched, Launches()) << kind << ": too few mutants were worth a launch";
  }

  // Status 2 naming `file`, or an accepted mutant that ran through.
  std::string RefusedOrRan(const Ending& ending, const std::string& file, int& refusals) {
    if (ending.exited && ending.status == 0) return "";
    if (!ending.exited || ending.status != 2) return ending.Describe() + "\n" + err_;
    ++refusals;
    return NamesFile(err_, file);
  }

  Scratch scratch_{"broken-files"};
  fs::path assets_ = scratch_.Dir() / "assets";
  fs::path data_ = scratch_.Dir() / "data";
  std::string out_, err_;
};

TEST_F(BrokenFiles, ScenesEndTheGameWithTheFileAndTheReason) {
  std::vector<fs::path> files = fuzz::FilesUnder(Source() / "assets/scenes", ".json");
  std::vector<std::string> seeds;
  std::vector<nlohmann::json> headers;
  for (const auto& f : files) {
    seeds.push_back(fuzz::ReadText(f));
    auto j = nlohmann::json::parse(seeds.back());
    headers.push_back({{"scene", j["scene"]}, {"buildIndex", j["buildIndex"]}});
  }
  int refusals = 0;
  // A mutant that still reads but names another scene is not a broken file
  // for the load below; every other one is.
  auto sameScene = [&](size_t seed, const std::string& mutant) {
    auto j = nlohmann::json::parse(mutant, nullptr, false, true);
    if (j.is_discarded() || !j.is_object()) return true;
    return j.value("scene", nlohmann::json()) == headers[seed]["scene"] &&
           j.value("buildIndex", nlohmann::json()) == headers[seed]["buildIndex"];
  };
  ForMutants("scene", seeds, sameScene, [&](size_t seed, const std::string& mutant) {
    const fs::path file = assets_ / "scenes" / files[seed].filename();
    WriteFile(file, mutant);
    Ending ending = Launch("load " + headers[seed]["scene"].get<std::string>() + "\nframes 2\n");
    WriteFile(file, seeds[seed]);
    return RefusedOrRan(ending, file.string(), refusals);
  });
  EXPECT_GT(refusals, 0) << "no scene mutant was refused: the check saw no broken file";
}

TEST_F(BrokenFiles, TemplatesEndTheGameWithTheFileAndTheReason) {
  const fs::path root = assets_ / "templates";
  std::vector<fs::path> files = fuzz::FilesUnder(root, ".json");
  std::vector<std::string> seeds;
  for (const auto& f : files) seeds.push_back(fuzz::ReadText(f));
  int refusals = 0;
  ForMutants(
      "template", seeds, [](size_t, const std::string&) { return true; },
      [&](size_t seed, const std::string& mutant) {
        // A scene of its own that makes the template, as a level designer's test scene would.
        const std::string path = fs::relative(files[seed], root).replace_extension().generic_string();
        WriteFile(assets_ / "scenes/template_check.json",
                  R"({"scene": "template_check", "buildIndex": 99, "objects": [{"template": "@)" + path +
                      R"(", "active": false}]})");
        WriteFile(files[seed], mutant);
        Ending ending = Launch("load template_check\nframes 2\n");
        WriteFile(files[seed], seeds[seed]);
        // A broken "extends" may name the template it points to: any file of the folder will do.
        return RefusedOrRan(ending, root.string() + "/", refusals);
      });
  EXPECT_GT(refusals, 0) << "no template mutant was refused: the check saw no broken file";
}

TEST_F(BrokenFiles, ScriptsEndTheGameWithTheLineAndTheReason) {
  std::vector<std::string> seeds;
  for (const auto& f : fuzz::FilesUnder(Source() / "tests/e2e", ".script"))
    seeds.push_back(fuzz::ReadText(f));
  const fs::path file = scratch_.Dir() / "mutant.script";
  std::string wanted;
  // Only refused mutants run: an accepted one may wait for hours.
  auto refused = [&](size_t, const std::string& mutant) {
    std::vector<rt::ScriptCommand> commands;
    auto error = rt::ScriptParser::Parse(mutant, commands);
    if (error) wanted = file.string() + ":" + std::to_string(error->line) + ": " + error->message;
    return error.has_value();
  };
  ForMutants("script", seeds, refused, [&](size_t, const std::string& mutant) -> std::string {
    WriteFile(file, mutant);
    Ending ending = RunGame(data_, {"--script", file.string()}, scratch_.Dir() / "output", &out_, &err_);
    if (!ending.exited || ending.status != 2) return ending.Describe() + "\n" + err_;
    return err_.find(wanted) == std::string::npos ? "standard error lacks \"" + wanted + "\":\n" + err_ : "";
  });
}

// Straight to the main menu and a press on Rate Us, which reads the store link
// from the settings; the progress file is read as the game starts.
constexpr const char* kPlayOn =
    "network off\nframes 1\nload main_menu\nframes 2\n"
    "call main_menu_script MainMenuController.RateUSOnClick\nexpect active main_menu_script == true\n";

TEST_F(BrokenFiles, AProgressFileIsKeptAsideToldAndPlayGoesOn) {
  std::vector<std::string> seeds;
  for (const auto& f : fuzz::FilesUnder(fuzz::Corpus() / "store", ".json"))
    seeds.push_back(fuzz::ReadText(f));
  rt::StoreValues saved = {{"totalcoins", 1200}, {"jetPlayerPref2", 1}, {"oneTimeOnly", 1}};
  seeds.push_back(rt::StoreFile::Serialize(saved));
  std::string reason;
  auto corrupt = [&](size_t, const std::string& mutant) {
    auto read = rt::StoreFile::Parse(mutant);
    reason = read.reason;
    return read.status == rt::StoreFile::ReadResult::Status::Corrupt;
  };
  ForMutants("store", seeds, corrupt, [&](size_t, const std::string& mutant) -> std::string {
    Ending ending = Launch(kPlayOn, {{"data/progress.json", mutant}});
    if (!ending.exited || ending.status != 0) return ending.Describe() + "\n" + err_;
    const std::string told = (data_ / "data/progress.json").string() + " cannot be read (" + reason + ")";
    if ((out_ + err_).find(told) == std::string::npos) return "not told: " + told + "\n" + err_;
    // The broken file is kept as it was, for a bug report or a repair by hand.
    for (const auto& e : fs::directory_iterator(data_ / "data"))
      if (e.path().filename() != "progress.json" && ReadFile(e.path()) == mutant) return "";
    return "the broken file was not kept aside";
  });
}

TEST_F(BrokenFiles, ASettingsFileIsToldAndPlayGoesOnWithTheDefaults) {
  struct Kind {
    const char* name;
    const char* file;
    std::string (*load)(const fs::path&);
  };
  const Kind kinds[] = {{"device settings", "settings.json",
                         [](const fs::path& f) {
                           std::string problem;
                           rt::DeviceSettings::Load(f, problem);
                           return problem;
                         }},
                        {"ad settings", rt::AdSettings::kFileName, [](const fs::path& f) {
                           std::string error;
                           rt::AdSettings::Load(f, &error);
                           return error;
                         }}};
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    const fs::path seedFile =
        fuzz::Corpus() / "settings" / (kind.file == std::string("settings.json") ? "device.json" : kind.file);
    const fs::path probe = scratch_.Dir() / "probe" / kind.file;
    std::string told;
    // The binary must say what the reader says, with the file it read.
    auto refused = [&](size_t, const std::string& mutant) {
      WriteFile(probe, mutant);
      told = kind.load(probe);
      return !told.empty();
    };
    ForMutants(kind.name, {fuzz::ReadText(seedFile)}, refused,
               [&](size_t, const std::string& mutant) -> std::string {
                 Ending ending = Launch(kPlayOn, {{"config/" + std::string(kind.file), mutant}});
                 if (!ending.exited || ending.status != 0) return ending.Describe() + "\n" + err_;
                 std::string expected = told;
                 expected.replace(0, probe.string().size(), (data_ / "config" / kind.file).string());
                 return (out_ + err_).find(expected) == std::string::npos
                            ? "not told: " + expected + "\n" + err_
                            : "";
               });
  }
}

}  // namespace
}  // namespace process
