// TEMPORARY: minimal stand-ins so the runtime links before the data loader lands.
// Delete this file when engine/data/{Fields,TypeRegistry,EngineTypes,Template,SceneLoader}.cpp exist.
#include <map>
#include <mutex>
#include <typeindex>

#include "engine/data/Fields.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/Modules.h"

namespace rt {

namespace {
// A function-local static is built on first use, so types can be registered even during static
// initialisation. Find and Of return pointers into this vector, which a later Add may invalidate
// by growing it.
std::vector<TypeInfo>& Types() {
  static std::vector<TypeInfo> types;
  return types;
}

// Turning fields off makes Fields return before building any read or write closures, so only
// operations reach this visitor.
class OpCollector : public FieldVisitor {
 public:
  std::vector<Operation> ops;
  void VisitField(std::string_view, const std::function<Json()>&,
                  const std::function<bool(const Json&, BindContext&)>&) override {}
  void VisitOperation(Operation op) override { ops.push_back(std::move(op)); }
  bool WantsFields() const override { return false; }
  bool WantsOperations() const override { return true; }
};

// Reflect runs once per dynamic class and the result serves every later instance. That works
// because each operation receives its Behaviour as an argument instead of capturing one. Map nodes
// do not move, so pointers to cached operations survive later insertions.
const std::vector<Operation>& OpsOf(Component& c) {
  static std::map<std::type_index, std::vector<Operation>> cache;
  auto key = std::type_index(typeid(c));
  auto it = cache.find(key);
  if (it == cache.end()) {
    OpCollector v;
    // The cast gives null for a component that is not a Behaviour, so a Reflect that uses self()
    // must allow for that.
    Fields f(v, dynamic_cast<Behaviour*>(&c));
    c.Reflect(f);
    it = cache.emplace(key, std::move(v.ops)).first;
  }
  return it->second;
}

// One visitor serves reading, writing and listing: toWrite selects writing, and names fills in all
// three cases. Properties arrive here too, through the default VisitProperty, so a write through
// one runs its setter. The name is only a view and must outlive the visitor.
class FieldFinder : public FieldVisitor {
 public:
  explicit FieldFinder(std::string_view n) : name(n) {}
  std::string_view name;
  std::optional<Json> value;
  const Json* toWrite = nullptr;
  std::string error;
  bool found = false;
  std::vector<std::string> names;
  void VisitField(std::string_view n, const std::function<Json()>& write,
                  const std::function<bool(const Json&, BindContext&)>& read) override {
    names.emplace_back(n);
    // The first field of a name wins; later ones are listed but neither read nor written.
    if (n != name || found) return;
    found = true;
    if (toWrite) {
      BindContext ctx;
      if (!read(*toWrite, ctx)) error = ctx.error;
    } else {
      value = write();
    }
  }
};
}  // namespace

// The first registration of a name stays and repeats are ignored, so registering a module twice
// adds no duplicates.
void TypeRegistry::Add(TypeInfo info) {
  for (auto& t : Types())
    if (t.name == info.name) return;
  Types().push_back(std::move(info));
}
const TypeInfo* TypeRegistry::Find(std::string_view name) {
  for (auto& t : Types())
    if (t.name == name) return &t;
  return nullptr;
}
// Compares the exact dynamic type, so an object of an unregistered subclass gives nullptr even if
// its base is registered.
const TypeInfo* TypeRegistry::Of(const Component& c) {
  for (auto& t : Types())
    if (t.type == std::type_index(typeid(c))) return &t;
  return nullptr;
}
const std::vector<TypeInfo>& TypeRegistry::All() { return Types(); }

void RegisterEngineTypes() {
  RegisterDeviceModule();
  RegisterInputModule();
  RegisterUiModule();
  RegisterPhysicsModule();
  RegisterTweenModule();
  RegisterBulletsModule();
  RegisterAudioModule();
  RegisterRenderModule();
  RegisterAdsModule();
}

// The pointer leads into the per-class cache, so it does not depend on this component staying
// alive.
const Operation* FindOperation(Component& c, std::string_view name) {
  for (const Operation& op : OpsOf(c))
    if (op.name == name) return &op;
  return nullptr;
}
std::vector<const Operation*> ListOperations(Component& c) {
  std::vector<const Operation*> out;
  for (const Operation& op : OpsOf(c)) out.push_back(&op);
  return out;
}

// No value means that no such field exists, while a null reference comes back as a JSON null.
std::optional<Json> ReadField(Component& c, std::string_view field) {
  FieldFinder v(field);
  Fields f(v, dynamic_cast<Behaviour*>(&c));
  c.Reflect(f);
  return v.value;
}
std::string WriteField(Component& c, std::string_view field, const Json& value) {
  FieldFinder v(field);
  v.toWrite = &value;
  Fields f(v, dynamic_cast<Behaviour*>(&c));
  c.Reflect(f);
  // Checked separately because an unknown name never reaches a codec and would otherwise leave the
  // error empty, which means success.
  if (!v.found) return "no field '" + std::string(field) + "'";
  return v.error;
}
std::vector<std::string> ListFields(Component& c) {
  FieldFinder v("");
  Fields f(v, dynamic_cast<Behaviour*>(&c));
  c.Reflect(f);
  return v.names;
}

namespace detail {
// Takes integers and fractions alike, but not booleans. Range and wholeness are left to the
// arithmetic codec, which knows the target type.
bool ReadNumber(const Json& j, double& out, BindContext& ctx) {
  if (!j.is_number()) return ctx.Fail("expected a number");
  out = j.get<double>();
  return true;
}
GameObject* ResolveReference(const Json& j, BindContext& ctx) {
  // Searching backwards from position 0 can match only at the start, so this is a prefix test:
  // "#boss" passes and looks up "boss", while "boss#" is rejected.
  if (!j.is_string() || j.get<std::string>().rfind('#', 0) != 0) {
    ctx.Fail("expected a reference \"#id\"");
    return nullptr;
  }
  GameObject* go = ctx.ResolveObject(j.get<std::string>().substr(1));
  if (!go) ctx.Fail("dangling reference " + j.get<std::string>());
  return go;
}
}  // namespace detail

bool FieldCodec<Vec2>::Read(const Json& j, Vec2& v, BindContext& ctx) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return ctx.Fail("expected [x, y]");
  v = {j[0].get<float>(), j[1].get<float>()};
  return true;
}
bool FieldCodec<Vec3>::Read(const Json& j, Vec3& v, BindContext& ctx) {
  if (!j.is_array() || j.size() < 2 || j.size() > 3) return ctx.Fail("expected [x, y] or [x, y, z]");
  for (auto& e : j)
    if (!e.is_number()) return ctx.Fail("expected [x, y] or [x, y, z]");
  // A missing z becomes 0 and does not keep the old one: [3, 4] gives (3, 4, 0). Assignment comes
  // after all checks, so a failed read leaves v unchanged.
  v = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
  return true;
}
bool FieldCodec<Color>::Read(const Json& j, Color& c, BindContext& ctx) {
  if (!j.is_array() || j.size() < 3 || j.size() > 4) return ctx.Fail("expected [r, g, b] or [r, g, b, a]");
  // Without a fourth number alpha is 1, so [1, 0.5, 0] is opaque.
  c = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
  return true;
}

struct TemplateData {
  std::string path;
};
const std::string& Template::Path() const {
  // Static because the function returns a reference, which must stay valid for a template without
  // data.
  static const std::string empty;
  return data_ ? data_->path : empty;
}
Template Template::Load(std::string_view path, std::string* error) {
  if (error) *error = std::string(path) + ": templates are not available yet";
  return {};
}
bool FieldCodec<Template>::Read(const Json&, Template&, BindContext& ctx) {
  return ctx.Fail("templates are not available yet");
}
GameObject* Instantiate(const Template&, Vec3, Quat, Transform*) { return nullptr; }
GameObject* Instantiate(const GameObject&, Vec3, Quat, Transform*) { return nullptr; }

std::vector<SceneInfo> DiscoverScenes(const std::filesystem::path&, std::string&) { return {}; }
bool LoadSceneFile(const SceneInfo& scene, std::string& error) {
  error = scene.path + ": scene loading is not available yet";
  return false;
}

}  // namespace rt
