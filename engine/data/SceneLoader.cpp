/*
 * Scene files on disk become a build list ordered by index and, one at a time, live objects in the
 * running world. Both uses parse the file and pass it through the same header check, so a scene
 * that was listed is checked again when it is loaded. The path stored with each list entry is what
 * loading opens later. Loading turns the JSON into definitions, builds and checks a blueprint from
 * them, and only then touches the world.
 */
#include "engine/data/SceneLoader.h"

#include <algorithm>
#include <map>

#include "engine/core/World.h"
#include "engine/data/Blueprint.h"
#include "engine/data/DataFile.h"
#include "engine/data/DefReader.h"

namespace rt {

namespace {

// Fills `info` only after both header fields have passed, so a failed call leaves it as it was.
bool ReadHeader(const std::string& file, const Json& doc, SceneInfo& info, std::string& error) {
  if (!doc.is_object()) {
    error = DataFile::Locate(file, "", "expected an object {\"scene\", \"buildIndex\", \"objects\"}");
    return false;
  }
  auto name = doc.find("scene");
  if (name == doc.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
    error = DataFile::Locate(file, "/scene", "expected the scene's name");
    return false;
  }
  auto index = doc.find("buildIndex");
  // The type test must come first, since get() throws on a value that is not a number. The range
  // is tested as long long because narrowing to int first could wrap: 4294967296 would become 0
  // and pass. 2.0 is refused too, being a float in JSON.
  if (index == doc.end() || !index->is_number_integer() || index->get<long long>() < 0 ||
      index->get<long long>() > 1'000'000) {
    error = DataFile::Locate(file, "/buildIndex", "expected a build index, a whole number from 0");
    return false;
  }
  info.name = name->get<std::string>();
  info.buildIndex = index->get<int>();
  info.path = file;
  return true;
}

}  // namespace

std::vector<SceneInfo> SceneLoader::Discover(const std::filesystem::path& scenesDir,
                                             std::vector<std::string>& errors) {
  std::vector<std::string> files;
  std::error_code ec;
  // Whatever is named like a scene is read as one, so that a folder or a broken
  // link in its place is told by name rather than leaving its build index empty.
  for (const auto& entry : std::filesystem::directory_iterator(scenesDir, ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path().string());
  // Directory order is unspecified. Sorting by path makes the same file win a clash on every run.
  std::sort(files.begin(), files.end());

  std::vector<SceneInfo> scenes;
  std::map<int, std::string> byIndex;
  std::map<std::string, std::string> byName;
  for (const std::string& file : files) {
    Json doc;
    std::string error;
    SceneInfo info;
    if (!DataFile::Read(file, doc, error) || !ReadHeader(file, doc, info, error)) {
      errors.push_back(error);
      continue;
    }
    // Both clash tests come before either map is filled, so a rejected file claims nothing. If
    // a.json is "Menu" at 0 and b.json is "Menu" at 1, b.json is dropped and c.json can still take
    // index 1.
    if (auto it = byIndex.find(info.buildIndex); it != byIndex.end()) {
      errors.push_back(
          DataFile::Locate(file, "/buildIndex",
                           "build index " + std::to_string(info.buildIndex) + " is taken by " + it->second));
      continue;
    }
    if (auto it = byName.find(info.name); it != byName.end()) {
      errors.push_back(
          DataFile::Locate(file, "/scene", "scene name \"" + info.name + "\" is taken by " + it->second));
      continue;
    }
    byIndex.emplace(info.buildIndex, file);
    byName.emplace(info.name, file);
    scenes.push_back(std::move(info));
  }
  std::sort(scenes.begin(), scenes.end(),
            [](const SceneInfo& a, const SceneInfo& b) { return a.buildIndex < b.buildIndex; });
  return scenes;
}

// The scenes that could be read are returned even when `error` is set.
std::vector<SceneInfo> DiscoverScenes(const std::filesystem::path& scenesDir, std::string& error) {
  std::vector<std::string> errors;
  auto scenes = SceneLoader::Discover(scenesDir, errors);
  error.clear();
  for (const std::string& e : errors) error += (error.empty() ? "" : "\n") + e;
  return scenes;
}

bool SceneLoader::Load(const SceneInfo& scene, std::string& error) {
  if (scene.path.empty()) return true;  // the built-in empty scene
  Json doc;
  SceneInfo header;
  if (!DataFile::Read(scene.path, doc, error) || !ReadHeader(scene.path, doc, header, error)) return false;
  // "objects" is optional, so without this test a misspelt "object" would load as an empty scene.
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "scene" && it.key() != "buildIndex" && it.key() != "objects") {
      error = DataFile::Locate(scene.path, DataFile::Append("", it.key()),
                               "unknown field \"" + it.key() + "\" (a scene has scene, buildIndex, objects)");
      return false;
    }

  std::vector<ObjectDef> roots;
  DefReader reader(scene.path, 1);
  if (auto objects = doc.find("objects"); objects != doc.end()) {
    if (!objects->is_array()) {
      error = DataFile::Locate(scene.path, "/objects", "expected an array of objects");
      return false;
    }
    roots.resize(objects->size());
    // Reading moves values out of `doc`, so the objects cannot be read from it a second time.
    for (size_t i = 0; i < objects->size(); ++i)
      if (!reader.ReadObject((*objects)[i], DataFile::Append("/objects", i), roots[i])) {
        error = reader.Error();
        return false;
      }
  }
  // These point into `roots`, which must not be resized from here on.
  std::vector<const ObjectDef*> rootPointers;
  rootPointers.reserve(roots.size());
  for (const ObjectDef& r : roots) rootPointers.push_back(&r);
  Blueprint blueprint;
  // The scope count is final only once every root has been read.
  if (!blueprint.Build(rootPointers, reader.ScopeCount(), error) || !blueprint.Check(error)) return false;
  World* world = World::CurrentOrNull();
  if (!world) {
    error = DataFile::Locate(scene.path, "", "no world is running");
    return false;
  }
  std::vector<GameObject*> created;
  blueprint.Instantiate(*world, nullptr, nullptr, &created, error);
  return error.empty();
}

}  // namespace rt
