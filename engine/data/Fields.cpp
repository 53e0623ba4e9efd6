/*
 * Gives access to fields and operations by name and converts JSON to engine values. Access works
 * by running a class's Reflect with a visitor that collects operations, finds one field or lists
 * names. Operations are gathered once per class and cached, while fields are visited afresh on
 * each request because their accessors belong to one instance. The codecs report failure through a
 * BindContext, whose pointer tells which element was wrong. Copying of object trees shares a
 * process-wide flag that selects a special reference form, decoded again here.
 */
#include "engine/data/Fields.h"

#include <cxxabi.h>

#include <charconv>
#include <cstdlib>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"

namespace rt {

// ---- operations --------------------------------------------------------------

namespace {

// Operations are code, so one list per class serves every instance for the
// whole process; the World keeps pointers into it for pending timed calls.
struct ClassOperations {
  // Held by pointer so that an operation's address survives both growth of the vector and the move
  // of this struct into the cache.
  std::vector<std::unique_ptr<Operation>> operations;
  // The same operations in the same order as plain pointers, filled once collecting has ended.
  std::vector<const Operation*> view;
};

class OperationCollector : public FieldVisitor {
 public:
  explicit OperationCollector(ClassOperations& out) : out_(out) {}
  void VisitField(std::string_view, const std::function<Json()>&,
                  const std::function<bool(const Json&, BindContext&)>&) override {}
  // Replacement happens in place, so a name occurs once and keeps its position: a base registering
  // A and B, followed by a derived B, leaves A and the derived B.
  void VisitOperation(Operation&& op) override {
    // A derived class registering a name again replaces its base's operation.
    for (auto& existing : out_.operations)
      if (existing->name == op.name) {
        *existing = std::move(op);
        return;
      }
    out_.operations.push_back(std::make_unique<Operation>(std::move(op)));
  }
  bool WantsFields() const override { return false; }
  bool WantsOperations() const override { return true; }

 private:
  ClassOperations& out_;
};

// Keyed by the dynamic type, so a base reference still finds the derived class's list. The first
// instance seen supplies the list for all later ones, hence Reflect must register the same
// operations whatever the state of the instance.
const ClassOperations& OperationsOf(Component& component) {
  static std::unordered_map<std::type_index, ClassOperations> cache;
  std::type_index key(typeid(component));
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  ClassOperations ops;
  OperationCollector collector(ops);
  // The cast gives null for a component that is not a Behaviour.
  Fields fields(collector, dynamic_cast<Behaviour*>(&component));
  component.Reflect(fields);
  for (auto& op : ops.operations) ops.view.push_back(op.get());
  // Entries of an unordered_map do not move when it rehashes, so returned references stay valid as
  // more classes are added.
  return cache.emplace(key, std::move(ops)).first->second;
}

}  // namespace

// Exact match by linear search, null when absent. The returned pointer stays valid for as long as
// the cache, so callers may keep it.
const Operation* FindOperation(Component& component, std::string_view name) {
  for (const Operation* op : OperationsOf(component).view)
    if (op->name == name) return op;
  return nullptr;
}

const Operation* FindOperation(Component& component, const MemberKey& member) {
  for (const Operation* op : OperationsOf(component).view)
    if (op->member == member) return op;
  return nullptr;
}

// The returned vector is a copy the caller may sort or filter; the operations it points to remain
// those in the cache.
std::vector<const Operation*> ListOperations(Component& component) { return OperationsOf(component).view; }

// ---- fields by name ----------------------------------------------------------

namespace {

// The driver names objects, not ids: "#name" (or a path) finds it in the world.
class WorldContext : public BindContext {
 public:
  // Without a current world the lookup yields null, which ResolveReference then reports as a
  // dangling reference.
  GameObject* ResolveObject(std::string_view id) override {
    World* world = World::CurrentOrNull();
    return world ? world->FindAny(id) : nullptr;
  }
};

// Reads or writes the one field whose name matches and passes over the rest. Callers set readValue
// or newValue before the visit and look at found afterwards. It does not stop at a match, so if a
// name is visited twice both are handled and the later value is the one kept.
class FieldFinder : public FieldVisitor {
 public:
  explicit FieldFinder(std::string_view name) : name_(name) {}
  void VisitField(std::string_view name, const std::function<Json()>& write,
                  const std::function<bool(const Json&, BindContext&)>& read) override {
    if (name != name_) return;
    found = true;
    if (readValue) value = write();
    if (newValue) {
      WorldContext ctx;
      // Codecs leave the context's pointer on the element that failed, so a bad second element
      // reads "/1: expected a number". An empty pointer means the value as a whole was wrong.
      if (!read(*newValue, ctx)) error = ctx.pointer.empty() ? ctx.error : ctx.pointer + ": " + ctx.error;
    }
  }
  bool found = false;
  bool readValue = false;
  // Points to the caller's JSON, which must outlive the visit; null means nothing is to be
  // written.
  const Json* newValue = nullptr;
  Json value;
  std::string error;

 private:
  std::string_view name_;
};

class FieldLister : public FieldVisitor {
 public:
  void VisitField(std::string_view name, const std::function<Json()>&,
                  const std::function<bool(const Json&, BindContext&)>&) override {
    // A name registered by both a base and a derived class is listed once, at its first position.
    for (auto& n : names)
      if (n == name) return;
    names.emplace_back(name);
  }
  std::vector<std::string> names;
};

// An absent result means there is no such field, which differs from a field whose value is JSON
// null.
template <class ReflectFn>
std::optional<Json> Read(ReflectFn reflect, std::string_view field) {
  FieldFinder finder(field);
  finder.readValue = true;
  reflect(finder);
  if (!finder.found) return std::nullopt;
  return finder.value;
}

// An empty string means success. For a failure at element 1 of localPosition on a Transform, the
// pieces join to "Transform.localPosition: /1: expected a number".
template <class ReflectFn>
std::string Write(ReflectFn reflect, const std::string& owner, std::string_view field, const Json& value) {
  FieldFinder finder(field);
  finder.newValue = &value;
  reflect(finder);
  if (!finder.found) return owner + " has no field '" + std::string(field) + "'";
  if (!finder.error.empty()) return owner + "." + std::string(field) + ": " + finder.error;
  return {};
}

// The returned function refers to the component without owning it, so it has to be called while
// the component is alive; the callers here use it at once.
auto ReflectComponent(Component& component) {
  return [&component](FieldVisitor& visitor) {
    Fields fields(visitor, dynamic_cast<Behaviour*>(&component));
    component.Reflect(fields);
  };
}

// A type without static reflection visits nothing, so reading gives no value and writing answers
// that the field does not exist.
auto ReflectStatics(const TypeInfo& type) {
  return [&type](FieldVisitor& visitor) {
    if (!type.reflectStatics) return;
    Fields fields(visitor, nullptr);
    type.reflectStatics(fields);
  };
}

}  // namespace

std::optional<Json> ReadField(Component& component, std::string_view field) {
  return Read(ReflectComponent(component), field);
}

std::string WriteField(Component& component, std::string_view field, const Json& value) {
  return Write(ReflectComponent(component), component.TypeName(), field, value);
}

std::vector<std::string> ListFields(Component& component) {
  FieldLister lister;
  ReflectComponent(component)(lister);
  return lister.names;
}

std::optional<Json> ReadStaticField(const TypeInfo& type, std::string_view field) {
  return Read(ReflectStatics(type), field);
}

std::string WriteStaticField(const TypeInfo& type, std::string_view field, const Json& value) {
  return Write(ReflectStatics(type), type.name, field, value);
}

std::vector<std::string> ListStaticFields(const TypeInfo& type) {
  FieldLister lister;
  ReflectStatics(type)(lister);
  return lister.names;
}

// ---- codecs ------------------------------------------------------------------

namespace detail {

// Strict about the JSON type: neither "3" in quotes nor true passes. The output is left alone on
// failure.
bool ReadNumber(const Json& j, double& out, BindContext& ctx) {
  if (!j.is_number()) return ctx.Fail("expected a number");
  out = j.get<double>();
  return true;
}

namespace {
// Writes only as many elements as the array has, so the caller presets defaults for optional ones
// and provides room for maxCount. The context's pointer is extended per element and restored only
// on success; after a failure it still names the culprit. A wrong size is reported against the
// array itself.
bool ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, BindContext& ctx,
                const char* expected) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return ctx.Fail(expected);
  std::string base = ctx.pointer;
  for (size_t i = 0; i < j.size(); ++i) {
    ctx.pointer = base + "/" + std::to_string(i);
    double d;
    if (!ReadNumber(j[i], d, ctx)) return false;
    out[i] = static_cast<float>(d);
  }
  ctx.pointer = base;
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes '#' and 6 or 8 hex digits. "#ff8000" gives the pairs 255, 128 and 0, so the colour is (1,
// 0.502, 0) with alpha left at 1. The permitted lengths are odd, which keeps s[i + 1] within the
// string. The output changes only when all digits are valid.
bool ReadHexColor(const std::string& s, Color& c) {
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
    int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
    if (hi < 0 || lo < 0) return false;
    channels[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  c = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

// Handles of a copied tree are written as "#\x01<index>:<generation>", a form no
// data file can contain by accident.
constexpr char kHandleMark = '\x01';
// One switch for the whole process, so it has to be turned off again after a copy, or later writes
// would still see it set.
bool copyingReferences = false;
}  // namespace

// Returns null on failure and leaves the reason in the context. A JSON null is not a string and
// fails too, so a caller that accepts null must test for it first. A lone "#" is refused because
// it carries no id.
GameObject* ResolveReference(const Json& j, BindContext& ctx) {
  if (!j.is_string()) {
    ctx.Fail("expected a reference \"#id\" or null");
    return nullptr;
  }
  const auto& s = j.get_ref<const std::string&>();
  if (s.size() < 2 || s[0] != '#') {
    ctx.Fail(s.starts_with("@")
                 ? "expected a reference \"#id\" to an object, not a template path \"" + s + "\""
                 : "expected a reference \"#id\", got \"" + s + "\"");
    return nullptr;
  }
  GameObject* go = ctx.ResolveObject(std::string_view(s).substr(1));
  // In a dry run a missing object is no error, so null comes back without a reason. An error the
  // context has already set is kept, being more specific than this one.
  if (!go && !ctx.dryRun && ctx.error.empty())
    ctx.Fail("dangling reference \"" + s + "\": no object has that id");
  return go;
}

// A registered name is preferred because it is the one data uses. Otherwise the demangled name is
// tried, then the raw one. __cxa_demangle allocates with malloc, so the buffer is released with
// free and not delete.
std::string TypeName(const std::type_info& type) {
  for (const TypeInfo& info : TypeRegistry::All())
    if (info.type == std::type_index(type)) return info.name;
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                  std::free);
  return status == 0 && readable ? readable.get() : type.name();
}

bool CopyingReferences() { return copyingReferences; }

// Index 12 with generation 3 is written as '#', the mark, then "12:3". The generation lets the
// decoded handle be told apart from a later object in the same slot.
Json CopyReference(const GameObject& target) {
  Handle h = target.GetHandle();
  return std::string("#") + kHandleMark + std::to_string(h.index) + ":" + std::to_string(h.generation);
}

// Used by the tree copier: switches the reference form and decodes it again.
void SetCopyingReferences(bool on) { copyingReferences = on; }

// Expects the text after the '#', as ResolveReference passes it on. No mark means an ordinary id
// and gives no handle; so does a missing colon or a number that does not parse or overflows. Only
// the text is checked, not whether the object still exists.
std::optional<Handle> DecodeCopyReference(std::string_view id) {
  if (id.empty() || id[0] != kHandleMark) return std::nullopt;
  id.remove_prefix(1);
  auto colon = id.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  Handle h;
  auto r1 = std::from_chars(id.data(), id.data() + colon, h.index);
  auto r2 = std::from_chars(id.data() + colon + 1, id.data() + id.size(), h.generation);
  if (r1.ec != std::errc() || r2.ec != std::errc()) return std::nullopt;
  return h;
}

}  // namespace detail

// The array may stay uninitialised because exactly two numbers are required before it is read.
bool FieldCodec<Vec2>::Read(const Json& j, Vec2& v, BindContext& ctx) {
  float f[2];
  if (!detail::ReadFloats(j, f, 2, 2, ctx, "expected [x, y]")) return false;
  v = {f[0], f[1]};
  return true;
}

// With two numbers z keeps its preset 0. The target is assigned only after all elements were read,
// so a failure leaves it unchanged.
bool FieldCodec<Vec3>::Read(const Json& j, Vec3& v, BindContext& ctx) {
  float f[3] = {0, 0, 0};
  if (!detail::ReadFloats(j, f, 2, 3, ctx, "expected [x, y] or [x, y, z]")) return false;
  v = {f[0], f[1], f[2]};
  return true;
}

// The number of elements selects the meaning: three are Euler degrees, four are quaternion
// components.
bool FieldCodec<Quat>::Read(const Json& j, Quat& q, BindContext& ctx) {
  float f[4] = {0, 0, 0, 1};
  if (!detail::ReadFloats(j, f, 3, 4, ctx, "expected Euler degrees [x, y, z] or a quaternion [x, y, z, w]"))
    return false;
  if (j.size() == 3) {
    q = Quat::Euler(f[0], f[1], f[2]);
    return true;
  }
  float length = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2] + f[3] * f[3]);
  // Written as a negated comparison so that NaN, which fails any ordering test, is refused along
  // with lengths near zero; isfinite catches overflow. Dividing afterwards makes the rotation unit
  // length: [0, 0, 0, 2] becomes (0, 0, 0, 1).
  if (!(length > 1e-6f) || !std::isfinite(length))
    return ctx.Fail("a quaternion needs a non-zero, finite length");
  q = {f[0] / length, f[1] / length, f[2] / length, f[3] / length};
  return true;
}

bool FieldCodec<Color>::Read(const Json& j, Color& c, BindContext& ctx) {
  static constexpr const char* kExpected =
      "expected a colour [r, g, b], [r, g, b, a] or \"#rrggbb\" / \"#rrggbbaa\"";
  if (j.is_string()) {
    if (!detail::ReadHexColor(j.get<std::string>(), c)) return ctx.Fail(kExpected);
    return true;
  }
  // Alpha is preset to 1, so three numbers give an opaque colour. Array channels are taken as they
  // are, without clamping to 0..1, whereas the hex form cannot leave that range.
  float f[4] = {1, 1, 1, 1};
  if (!detail::ReadFloats(j, f, 3, 4, ctx, kExpected)) return false;
  c = {f[0], f[1], f[2], f[3]};
  return true;
}

}  // namespace rt
