// Every scene and template the game ships must load and build: a broken data
// file fails here, not in a player's hands.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <string>

#include "DataTestSupport.h"
#include "game/GameTypes.h"

namespace {

std::filesystem::path Assets() { return std::filesystem::path(SKYBOLT_SOURCE_DIR) / "assets"; }

// The error_code overloads turn a directory that cannot be opened into an empty list instead of an
// exception.
std::vector<std::filesystem::path> JsonFiles(const std::filesystem::path& dir, bool recursive) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  auto add = [&](const std::filesystem::directory_entry& e) {
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  };
  if (recursive)
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir, ec)) add(e);
  else
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) add(e);
  // Directory iteration has no specified order, so the sort keeps runs and their failure traces in
  // the same sequence.
  std::sort(files.begin(), files.end());
  return files;
}

// The game's classes, as the game binary registers them.
rt::AppOptions ShippedOptions() {
  // Both tests pass this result straight to the App constructor, so the types are registered
  // before any App exists.
  skybolt::RegisterGameTypes();
  return datatest::Options(Assets());
}

TEST(ShippedData, EveryScene) {
  {
    // This App has its own block so that it is gone before the loop below builds one for each
    // scene.
    rt::App app(ShippedOptions());
    std::string error;
    rt::DiscoverScenes(Assets() / "scenes", error);
    EXPECT_EQ(error, "") << "the build list";
  }
  for (const auto& file : JsonFiles(Assets() / "scenes", false)) {
    SCOPED_TRACE(file.string());
    // A fresh App for each file keeps one scene's objects from reaching the next.
    rt::App app(ShippedOptions());
    std::string error;
    EXPECT_TRUE(rt::LoadSceneFile({file.stem().string(), 0, file.string()}, error)) << error;
    app.Step();
  }
}

TEST(ShippedData, EveryTemplate) {
  auto root = Assets() / "templates";
  for (const auto& file : JsonFiles(root, true)) {
    SCOPED_TRACE(file.string());
    rt::App app(ShippedOptions());
    // The path below the root, without its extension, becomes the template name:
    // templates/enemies/jet.json would give "@enemies/jet". generic_string keeps the separators as
    // forward slashes on every platform.
    std::string path = "@" + std::filesystem::relative(file, root).replace_extension().generic_string();
    std::string error;
    rt::Template t = rt::Template::Load(path, &error);
    // ASSERT leaves the test here, since an empty template gives the next line nothing to build.
    ASSERT_TRUE(t) << error;
    EXPECT_NE(rt::Instantiate(t, {0, 0, 0}), nullptr) << "see the error log for the reason";
    app.Step();
  }
}

// The SVG loader reads a bare number in a gradient laid over its shape
// (objectBoundingBox, the default) as pixels, not as a fraction of the shape:
// x2="1" spans one pixel and the art draws one flat colour. Fractions are
// written in percent, or the gradient is placed in user space.
// The attribute of a gradient's tag that places it by a bare number, or "".
std::string BareFraction(const std::string& tag) {
  for (const char* name : {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"}) {
    const std::string key = std::string(name) + "=\"";
    for (size_t at = tag.find(key); at != std::string::npos; at = tag.find(key, at + 1)) {
      if (at == 0 || std::isspace(static_cast<unsigned char>(tag[at - 1])) == 0) continue;
      const size_t start = at + key.size();
      const std::string value = tag.substr(start, tag.find('"', start) - start);
      if (!value.empty() && value.find_first_not_of("-0123456789.") == std::string::npos)
        return key + value + "\"";
    }
  }
  return {};
}

TEST(ShippedData, GradientsOverTheirShapeGiveFractionsInPercent) {
  int checked = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(Assets() / "sprites")) {
    if (!e.is_regular_file() || e.path().extension() != ".svg") continue;
    std::ifstream in(e.path());
    const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* kind : {"<linearGradient", "<radialGradient"}) {
      for (size_t at = svg.find(kind); at != std::string::npos; at = svg.find(kind, at + 1)) {
        const std::string tag = svg.substr(at, svg.find('>', at) - at);
        ++checked;
        if (tag.find("userSpaceOnUse") != std::string::npos) continue;
        EXPECT_EQ(BareFraction(tag), "") << e.path().string() << ": " << tag;
      }
    }
  }
  EXPECT_GT(checked, 100) << "the shipped art has gradients";
}

}  // namespace
