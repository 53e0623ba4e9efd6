#pragma once
// Fields: the one list of a class's data fields and operations, written once in
// Reflect(rt::Fields&). The same list binds scene data, lets the driver read and
// set fields, and resolves timed calls and button bindings by name.
//
//   void PlayerController::Reflect(rt::Fields& f) {
//     Behaviour::Reflect(f);
//     f.Field("speed", speed);
//     f.Field("bulletManager", bulletManager);      // Ref<BulletManager>: "#id" in data
//     f.Operation("BulletInvokeRepeating", &PlayerController::BulletInvokeRepeating);
//   }
//
// Reflect only lists: it must not touch the object, since data checks run it on
// an instance that belongs to no object yet.
//
// Field types are anything with an rt::FieldCodec<T> (numbers, bool, strings,
// vectors, Color, enums with EnumNames, Ref<T>, std::vector<T>, Template, ...).
// Subsystems add codecs for their own types by specialising FieldCodec.
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/MemberKey.h"
#include "engine/core/Operation.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace rt {

using Json = nlohmann::json;

// What a codec may need while reading data: references to other objects of the
// same file ("#id"), templates ("@path"), asset paths, and where to report errors.
class BindContext {
 public:
  virtual ~BindContext() = default;
  // "#id" -> the object of that id in the file being loaded (nullptr if none).
  virtual GameObject* ResolveObject(std::string_view id) {
    (void)id;
    return nullptr;
  }
  // Records an error at the current JSON pointer; returns false for convenience.
  virtual bool Fail(std::string reason) {
    error = std::move(reason);
    return false;
  }
  // The path of the value being read relative to the component ("/fireList/1").
  std::string pointer;
  std::string error;
  // Checking data without live objects (templates are checked when they load):
  // references are checked for form and id only, and property setters do not run.
  bool dryRun = false;
};

// Where a field's value lives and how to copy a value of its type: lets a
// compiled template decode a value once and copy it into every new instance.
struct FieldStorage {
  void* address = nullptr;
  std::shared_ptr<const void> (*save)(const void* address) = nullptr;  // a copy of the value
  void (*load)(void* address, const void* saved) = nullptr;            // assigns a saved copy
  explicit operator bool() const { return address != nullptr; }

  template <class T>
  static FieldStorage Of(T& value) {
    if constexpr (std::is_copy_constructible_v<T> && std::is_copy_assignable_v<T>)
      return {&value,
              [](const void* a) -> std::shared_ptr<const void> {
                return std::make_shared<const T>(*static_cast<const T*>(a));
              },
              [](void* a, const void* saved) { *static_cast<T*>(a) = *static_cast<const T*>(saved); }};
    else
      return {};
  }
};

template <class T>
struct FieldCodec;  // specialise: static Json Write(const T&); static bool Read(const Json&, T&,
                    // BindContext&)

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  // One field: `write` renders the value, `read` stores a new value from JSON.
  virtual void VisitField(std::string_view name, const std::function<Json()>& write,
                          const std::function<bool(const Json&, BindContext&)>& read) = 0;
  // A field behind a getter and setter; by default treated like any field. A
  // visitor copying state may skip it, since the setter can have side effects.
  virtual void VisitProperty(std::string_view name, const std::function<Json()>& write,
                             const std::function<bool(const Json&, BindContext&)>& read) {
    VisitField(name, write, read);
  }
  virtual void VisitOperation(Operation&& op) { (void)op; }
  // A visitor that wants it hears each plain field's storage just before its
  // VisitField (an empty one where the type cannot be copied); properties have none.
  virtual bool WantsStorage() const { return false; }
  virtual void VisitStorage(const FieldStorage& storage) { (void)storage; }
  // A visitor that only wants operations can skip building field closures.
  virtual bool WantsFields() const { return true; }
  virtual bool WantsOperations() const { return false; }
};

class Fields {
 public:
  Fields(FieldVisitor& visitor, Behaviour* self) : visitor_(visitor), self_(self) {}

  template <class T>
  void Field(std::string_view name, T& value) {
    if (!visitor_.WantsFields()) return;
    if (visitor_.WantsStorage()) visitor_.VisitStorage(FieldStorage::Of(value));
    visitor_.VisitField(
        name, [&value] { return FieldCodec<T>::Write(value); },
        [&value](const Json& j, BindContext& ctx) { return FieldCodec<T>::Read(j, value, ctx); });
  }
  // A field whose value must also agree with fields listed before it (data binds
  // in Reflect order). `misfit` sees the value read and says why it does not fit,
  // or returns ""; a misfit fails the read like a wrong type, and the field keeps
  // its old value.
  template <class T, class Misfit>
  requires std::is_invocable_r_v<std::string, Misfit, const T&>
  void Field(std::string_view name, T& value, Misfit misfit) {
    if (!visitor_.WantsFields()) return;
    if (visitor_.WantsStorage()) visitor_.VisitStorage(FieldStorage::Of(value));
    visitor_.VisitField(
        name, [&value] { return FieldCodec<T>::Write(value); },
        [&value, misfit](const Json& j, BindContext& ctx) {
          T read = value;
          if (!FieldCodec<T>::Read(j, read, ctx)) return false;
          if (std::string reason = misfit(read); !reason.empty()) return ctx.Fail(std::move(reason));
          value = std::move(read);
          return true;
        });
  }
  // A field behind a getter and setter (the setter may run hooks).
  template <class T>
  void Property(std::string_view name, std::function<T()> get, std::function<void(const T&)> set) {
    if (!visitor_.WantsFields()) return;
    visitor_.VisitProperty(
        name, [get] { return FieldCodec<T>::Write(get()); },
        [set](const Json& j, BindContext& ctx) {
          T v{};
          if (!FieldCodec<T>::Read(j, v, ctx)) return false;
          if (!ctx.dryRun) set(v);
          return true;
        });
  }

  // A field the driver and data may read but never write (fixed key names, the
  // single instance): a write fails like a value of the wrong type, naming the field.
  template <class T>
  void ReadOnly(std::string_view name, const T& value) {
    if (!visitor_.WantsFields()) return;
    visitor_.VisitProperty(
        name, [&value] { return FieldCodec<T>::Write(value); },
        [](const Json&, BindContext& ctx) { return ctx.Fail("the field is read-only"); });
  }
  // The same for a value computed on reading.
  template <class T>
  void ReadOnly(std::string_view name, std::function<T()> get) {
    if (!visitor_.WantsFields()) return;
    visitor_.VisitProperty(
        name, [get] { return FieldCodec<T>::Write(get()); },
        [](const Json&, BindContext& ctx) { return ctx.Fail("the field is read-only"); });
  }

  template <class C>
  void Operation(std::string_view name, void (C::*fn)()) {
    Add(name, Operation::Signature::Void, MemberKey::Of(fn),
        [fn](Behaviour& b, const OperationArg&) { (static_cast<C&>(b).*fn)(); });
  }
  template <class C>
  void Operation(std::string_view name, void (C::*fn)(int)) {
    Add(name, Operation::Signature::Int, MemberKey::Of(fn),
        [fn](Behaviour& b, const OperationArg& a) { (static_cast<C&>(b).*fn)(a.intValue); });
  }
  template <class C>
  void Operation(std::string_view name, void (C::*fn)(std::string)) {
    Add(name, Operation::Signature::String, MemberKey::Of(fn),
        [fn](Behaviour& b, const OperationArg& a) { (static_cast<C&>(b).*fn)(a.stringValue); });
  }
  template <class C>
  void Operation(std::string_view name, void (C::*fn)(const std::string&)) {
    Add(name, Operation::Signature::String, MemberKey::Of(fn),
        [fn](Behaviour& b, const OperationArg& a) { (static_cast<C&>(b).*fn)(a.stringValue); });
  }
  // A routine by name: calling it starts it on its owner.
  template <class C>
  void Operation(std::string_view name, Routine (C::*fn)()) {
    Add(name, Operation::Signature::Routine, MemberKey::Of(fn),
        [fn](Behaviour& b, const OperationArg&) { b.StartRoutine((static_cast<C&>(b).*fn)()); });
  }
  // One name, two forms: an integer argument calls `byIndex`, a text one `byName`.
  template <class C>
  void Operation(std::string_view name, void (C::*byIndex)(int), void (C::*byName)(const std::string&)) {
    Add(name, Operation::Signature::IntOrString, {}, [byIndex, byName](Behaviour& b, const OperationArg& a) {
      if (a.kind == OperationArg::Kind::Int)
        (static_cast<C&>(b).*byIndex)(a.intValue);
      else
        (static_cast<C&>(b).*byName)(a.stringValue);
    });
  }

  Behaviour* self() const { return self_; }
  FieldVisitor& visitor() const { return visitor_; }

 private:
  void Add(std::string_view name, Operation::Signature sig, MemberKey member,
           std::function<void(Behaviour&, const OperationArg&)> fn) {
    if (!visitor_.WantsOperations()) return;
    visitor_.VisitOperation(rt::Operation{std::string(name), sig, std::move(fn), member});
  }

  FieldVisitor& visitor_;
  Behaviour* self_;
};

// The operations of a component's class, built once per class from Reflect.
const Operation* FindOperation(Component& component, std::string_view name);
const Operation* FindOperation(Component& component, const MemberKey& member);
std::vector<const Operation*> ListOperations(Component& component);

// Reads or writes one field of a component by name (driver, tests). Static
// fields are reached through the type registry.
std::optional<Json> ReadField(Component& component, std::string_view field);
// Returns an empty string on success, else the reason. A reference is written as
// "#name" (an object name or path in the running world) or null.
std::string WriteField(Component& component, std::string_view field, const Json& value);
std::vector<std::string> ListFields(Component& component);

struct TypeInfo;
// Class-level fields (TypeInfo::reflectStatics), same rules as above.
std::optional<Json> ReadStaticField(const TypeInfo& type, std::string_view field);
std::string WriteStaticField(const TypeInfo& type, std::string_view field, const Json& value);
std::vector<std::string> ListStaticFields(const TypeInfo& type);

// ---- codecs for the common types -----------------------------------------

namespace detail {
bool ReadNumber(const Json& j, double& out, BindContext& ctx);
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
// "#id" -> the object, or nullptr with ctx.error set. In a dry run a valid
// reference also yields nullptr, with no error.
GameObject* ResolveReference(const Json& j, BindContext& ctx);
std::string TypeName(const std::type_info& type);  // the registered name, else the C++ one
// While a live object tree is copied, references are written as handles so the
// copy can point them at its own objects (see Instantiate of a GameObject).
bool CopyingReferences();
Json CopyReference(const GameObject& target);
void SetCopyingReferences(bool on);
std::optional<Handle> DecodeCopyReference(std::string_view id);  // the id after the hash
}  // namespace detail

// Numbers; bool has a codec of its own.
template <class T>
concept FieldNumber = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;
template <FieldNumber T>
struct FieldCodec<T> {
  static Json Write(const T& v) { return v; }
  static bool Read(const Json& j, T& v, BindContext& ctx) {
    double d;
    if (!detail::ReadNumber(j, d, ctx)) return false;
    // Out-of-range conversions are undefined behaviour, so range comes first.
    constexpr double lo = static_cast<double>(std::numeric_limits<T>::lowest());
    constexpr double hi = static_cast<double>(std::numeric_limits<T>::max());
    if constexpr (std::is_integral_v<T>) {
      if (!(d >= lo && d < hi + 1.0)) return ctx.Fail("number out of range");
      if (d != std::trunc(d)) return ctx.Fail("expected an integer");
    } else {
      if (!(d >= lo && d <= hi)) return ctx.Fail("number out of range");
    }
    v = static_cast<T>(d);
    return true;
  }
};

template <>
struct FieldCodec<bool> {
  static Json Write(const bool& v) { return v; }
  static bool Read(const Json& j, bool& v, BindContext& ctx) {
    if (!j.is_boolean()) return ctx.Fail("expected true or false");
    v = j.get<bool>();
    return true;
  }
};

template <>
struct FieldCodec<std::string> {
  static Json Write(const std::string& v) { return v; }
  static bool Read(const Json& j, std::string& v, BindContext& ctx) {
    if (!j.is_string()) return ctx.Fail("expected a string");
    v = j.get<std::string>();
    return true;
  }
};

template <>
struct FieldCodec<Vec2> {
  static Json Write(const Vec2& v) { return Json::array({v.x, v.y}); }
  static bool Read(const Json& j, Vec2& v, BindContext& ctx);
};
template <>
struct FieldCodec<Vec3> {
  static Json Write(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
  static bool Read(const Json& j, Vec3& v, BindContext& ctx);  // [x, y] or [x, y, z]
};
// A rotation: [x, y, z] Euler degrees as in scene data, or a quaternion [x, y, z, w]
// (normalised on read); written as the quaternion so a read-back is exact.
template <>
struct FieldCodec<Quat> {
  static Json Write(const Quat& q) { return Json::array({q.x, q.y, q.z, q.w}); }
  static bool Read(const Json& j, Quat& q, BindContext& ctx);
};
template <>
struct FieldCodec<Color> {
  static Json Write(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
  static bool Read(const Json& j, Color& c, BindContext& ctx);  // [r,g,b(,a)] 0..1 or "#rrggbb(aa)"
};

// Enumerations: declare `std::span<const char* const> EnumNames(MyEnum)` next to
// the enum (found by argument-dependent lookup); values print by member name.
template <class E>
concept FieldEnum = std::is_enum_v<E>;
template <FieldEnum E>
struct FieldCodec<E> {
  static Json Write(const E& v) {
    auto names = EnumNames(E{});
    auto i = static_cast<size_t>(v);
    return i < names.size() ? Json(names[i]) : Json(static_cast<int>(v));
  }
  static bool Read(const Json& j, E& v, BindContext& ctx) {
    auto names = EnumNames(E{});
    if (j.is_number_integer()) {
      auto i = j.get<long long>();
      if (i < 0 || static_cast<size_t>(i) >= names.size()) return ctx.Fail("enumeration value out of range");
      v = static_cast<E>(i);
      return true;
    }
    if (j.is_string())
      for (size_t i = 0; i < names.size(); ++i)
        if (j.get<std::string>() == names[i]) {
          v = static_cast<E>(i);
          return true;
        }
    std::string expected;
    for (auto* n : names) expected += std::string(expected.empty() ? "" : ", ") + n;
    return ctx.Fail("expected one of " + expected);
  }
};

// Ref<GameObject>, Ref<Transform> or Ref<SomeComponent>: "#id" or null in data.
template <class T>
struct FieldCodec<Ref<T>> {
  static Json Write(const Ref<T>& r) {
    T* t = r.Get();
    if (!t) return nullptr;
    const GameObject* go;
    if constexpr (std::is_base_of_v<GameObject, T>)
      go = t;
    else
      go = &t->gameObject();
    if (detail::CopyingReferences()) return detail::CopyReference(*go);
    return go->name();
  }
  static bool Read(const Json& j, Ref<T>& r, BindContext& ctx) {
    if (j.is_null()) {
      r.Reset();
      return true;
    }
    GameObject* go = detail::ResolveReference(j, ctx);
    if (!go) return ctx.dryRun && ctx.error.empty();  // a dry run has no objects to point at
    if constexpr (std::is_base_of_v<GameObject, T>) {
      r = go;
    } else if constexpr (std::is_same_v<T, Transform>) {
      r = &go->transform();
    } else {
      T* c = go->GetComponent<T>();
      if (!c)
        return ctx.Fail("the object \"" + go->name() + "\" has no " + detail::TypeName(typeid(T)) +
                        " component");
      r = c;
    }
    return true;
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static Json Write(const std::vector<T>& v) {
    Json a = Json::array();
    for (const T& e : v) a.push_back(FieldCodec<T>::Write(e));
    return a;
  }
  static bool Read(const Json& j, std::vector<T>& v, BindContext& ctx) {
    if (!j.is_array()) return ctx.Fail("expected an array");
    std::vector<T> out(j.size());
    std::string base = ctx.pointer;
    for (size_t i = 0; i < j.size(); ++i) {
      ctx.pointer = base + "/" + std::to_string(i);
      if (!FieldCodec<T>::Read(j[i], out[i], ctx)) return false;
    }
    ctx.pointer = base;
    v = std::move(out);
    return true;
  }
};

template <class T, size_t N>
struct FieldCodec<std::array<T, N>> {
  static Json Write(const std::array<T, N>& v) {
    Json a = Json::array();
    for (const T& e : v) a.push_back(FieldCodec<T>::Write(e));
    return a;
  }
  static bool Read(const Json& j, std::array<T, N>& v, BindContext& ctx) {
    if (!j.is_array() || j.size() != N) return ctx.Fail("expected an array of " + std::to_string(N));
    std::string base = ctx.pointer;
    for (size_t i = 0; i < N; ++i) {
      ctx.pointer = base + "/" + std::to_string(i);
      if (!FieldCodec<T>::Read(j[i], v[i], ctx)) return false;
    }
    ctx.pointer = base;
    return true;
  }
};

}  // namespace rt
