/*
 * Resolves a template path to one shared TemplateData, reading its JSON file only when the cache
 * has no entry for it. Load and LoadComplete both end in LoadImpl, which tries the path index,
 * then the file index, and otherwise calls Compile; an "extends" in the file leads Compile back
 * into LoadComplete, so loads nest. The loading and session lists follow that nesting: a failure
 * at any depth discards each file added since the outermost load began, while templates cached
 * earlier stay.
 */
#include "engine/data/TemplateLibrary.h"

#include <unordered_map>
#include <vector>

#include "engine/core/AssetsFolder.h"
#include "engine/core/Statics.h"
#include "engine/core/TextMap.h"
#include "engine/data/DataFile.h"
#include "engine/data/DefReader.h"

namespace rt {

namespace {

// Kept values of a template may hold other templates, or itself (see
// Blueprint::ForgetCompiled): they are dropped wherever the library lets go.
void Forget(const std::shared_ptr<TemplateData>& data) { data->blueprint.ForgetCompiled(); }

// Both maps share ownership of the same entries. An entry stays in byFile from before its compile
// starts, so nested loads can find it; byPath only receives entries that are ready.
struct Library {
  std::unordered_map<std::string, std::shared_ptr<TemplateData>> byFile;
  // The same entries by the path as data writes it, so a Template field bound on
  // every Instantiate costs one lookup and no path arithmetic.
  TextMap<std::shared_ptr<TemplateData>> byPath;
  std::vector<std::string> loading;  // "@path"s being read, outermost first
  std::vector<std::string> session;  // files added since the outermost Load began
  bool sessionFailed = false;
  // Templates that hold each other through shared pointers would keep one another alive after the
  // maps are gone, so those references are cut first.
  ~Library() {
    for (auto& [file, data] : byFile) Forget(data);
  }
};

Library& Instance() {
  static Library library;
  // The comma expression makes the registration run once, on the first call, as the initializer of
  // a static.
  static bool registered = (Statics::Register("rt::TemplateLibrary", [] { TemplateLibrary::Clear(); }), true);
  (void)registered;
  return library;
}

// "@a/b" -> "a/b"; an empty string with `error` when the path cannot name a template.
std::string Normalize(std::string_view path, std::string& error) {
  if (path.starts_with("@")) path.remove_prefix(1);
  std::filesystem::path p(path);
  bool escapes = false;
  // Compares whole path components: "a/../b" is refused, while "a..b" is an ordinary name.
  for (const auto& part : p)
    if (part == "..") escapes = true;
  if (path.empty() || p.is_absolute() || escapes) {
    error = "\"@" + std::string(path) + "\" does not name a template under templates/";
    return {};
  }
  std::string s(path);
  // "a/b.json" and "a/b" give the same result, so both reach one cache entry.
  if (s.ends_with(".json")) s.resize(s.size() - 5);
  return s;
}

// Fills `data` from its file: the base tree if there is one, then the file's own tree, then the
// blueprint. On false, `data` may be half filled and must not be marked ready.
bool Compile(TemplateData& data, std::string& error) {
  Json doc;
  if (!DataFile::Read(data.file, doc, error)) return false;
  if (!doc.is_object()) {
    error = DataFile::Locate(data.file, "", "expected an object");
    return false;
  }
  // Scope 0 is the template's own, so numbering for nested instances starts at 1. With a base
  // whose scopeCount is 3, scopes 0 to 2 are taken and this file continues at 3, which keeps the
  // copied ids distinct.
  int firstFreeScope = 1;
  auto extends = doc.find("extends");
  if (extends != doc.end()) {
    if (!extends->is_string()) {
      error = DataFile::Locate(data.file, "/extends", "expected a template path \"@path\"");
      return false;
    }
    std::string inner;
    auto base = TemplateLibrary::LoadComplete(extends->get<std::string>(), "extends", inner);
    if (!base) {
      error = DataFile::Locate(data.file, "/extends", inner);
      return false;
    }
    // The base's own ids share this file's scope, so overrides can name them.
    data.root = base->root;
    firstFreeScope = base->scopeCount;
  }
  DefReader reader(data.file, firstFreeScope);
  ObjectDef own;
  if (!reader.ReadObject(doc, "", own, /*templateRoot=*/true)) {
    error = reader.Error();
    return false;
  }
  if (extends != doc.end())
    data.root.ApplyOverride(std::move(own));
  else
    data.root = std::move(own);
  // A root with neither name nor ids is named after its file: enemies/plane.json gives "plane".
  if (!data.root.name && data.root.ids.empty())
    data.root.name = std::filesystem::path(data.file).stem().string();
  data.scopeCount = reader.ScopeCount();
  return data.blueprint.Build({&data.root}, data.scopeCount, error) && data.blueprint.Check(error);
}

// `relation` decides what happens on meeting an entry that is not ready: null hands it out as it
// is, which lets a template refer to itself, and non-null turns it into a cycle error.
std::shared_ptr<const TemplateData> LoadImpl(std::string_view path, const char* relation,
                                             std::string& error) {
  Library& lib = Instance();
  if (auto it = lib.byPath.find(path); it != lib.byPath.end() && it->second->ready) return it->second;
  std::string rel = Normalize(path, error);
  if (rel.empty()) return nullptr;
  std::string file = (TemplateLibrary::Root() / (rel + ".json")).string();
  if (auto it = lib.byFile.find(file); it != lib.byFile.end()) {
    // Remembers this spelling too, so the next call with it stops at the first lookup.
    if (it->second->ready) lib.byPath.emplace(path, it->second);
    if (it->second->ready || !relation) return it->second;
    // If "@a" extends "@b" and "@b" extends "@a", the text reads "cycle in extends: @a -> @b ->
    // @a".
    std::string chain;
    for (const std::string& p : lib.loading) chain += p + " -> ";
    error = std::string("cycle in ") + relation + ": " + chain + "@" + rel;
    return nullptr;
  }

  auto data = std::make_shared<TemplateData>();
  data->path = "@" + rel;
  data->file = file;
  // Must come before Compile: a template that names itself finds this entry instead of starting to
  // read the file again without end.
  lib.byFile.emplace(file, data);
  lib.session.push_back(file);
  lib.loading.push_back(data->path);
  bool ok = Compile(*data, error);
  lib.loading.pop_back();
  data->ready = ok;
  if (ok) lib.byPath.emplace(path, data);
  if (!ok) lib.sessionFailed = true;
  // Only the outermost load settles the session; inner ones just leave their mark in
  // sessionFailed.
  if (lib.loading.empty()) {
    // Whatever a failed load pulled in may point at the failure; forget it all.
    if (lib.sessionFailed) {
      for (const std::string& f : lib.session) {
        if (auto it = lib.byFile.find(f); it != lib.byFile.end()) Forget(it->second);
        lib.byFile.erase(f);
      }
      // Runs after the erasures above, because it drops the paths whose file is no longer in
      // byFile.
      std::erase_if(lib.byPath,
                    [&lib](const auto& entry) { return !lib.byFile.contains(entry.second->file); });
    }
    lib.session.clear();
    lib.sessionFailed = false;
  }
  return ok ? data : nullptr;
}

}  // namespace

std::shared_ptr<const TemplateData> TemplateLibrary::Load(std::string_view path, std::string& error) {
  return LoadImpl(path, nullptr, error);
}

std::shared_ptr<const TemplateData> TemplateLibrary::LoadComplete(std::string_view path, const char* relation,
                                                                  std::string& error) {
  return LoadImpl(path, relation, error);
}

bool TemplateLibrary::Loaded(std::string_view path) {
  const Library& lib = Instance();
  auto it = lib.byPath.find(path);
  return it != lib.byPath.end() && it->second->ready;
}

void TemplateLibrary::Clear() {
  Library& lib = Instance();
  // Emptying the maps in the middle of a load would pull entries from under the calls still
  // working on them, so the request is ignored then.
  if (!lib.loading.empty()) return;
  for (auto& [file, data] : lib.byFile) Forget(data);
  lib.byFile.clear();
  lib.byPath.clear();
}

std::filesystem::path TemplateLibrary::Root() { return AssetsFolder::Path() / "templates"; }

}  // namespace rt
