/*
 * Checks and then evaluates the expressions of `print`, `expect` and `until`. Parse looks the
 * first word up among the built-ins, then among the registered extension words, and checks the
 * shape of built-in arguments. Evaluate dispatches on the same word and indexes the arguments
 * without checking them, so it relies on Parse having accepted the expression. An absent object
 * gives null as a real result; after ctx.Fail the null returned is only a placeholder.
 */
#include "engine/driver/Expression.h"

#include <fmt/format.h>

#include <array>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/driver/DriverExtensions.h"
#include "engine/driver/DriverLookup.h"
#include "engine/driver/ScriptParser.h"
#include "engine/store/KeyValueStore.h"

namespace rt {

namespace {

using Json = nlohmann::json;

// The argument bounds are inclusive and leave out the word itself; `usage` is quoted in the error
// when they are not met.
struct Shape {
  const char* word;
  size_t minArgs;
  size_t maxArgs;
  const char* usage;
};

// A word added here also needs a branch in Evaluate, which does not read this table. Built-ins are
// looked up first, so an extension registered under the same word is never reached.
constexpr std::array kBuiltins = {
    Shape{"scene", 0, 0, "scene"},
    Shape{"time", 0, 0, "time"},
    Shape{"timescale", 0, 0, "timescale"},
    Shape{"frame", 0, 0, "frame"},
    Shape{"store", 1, 1, "store KEY"},
    Shape{"active", 1, 1, "active NAME"},
    Shape{"exists", 1, 1, "exists NAME"},
    Shape{"pos", 1, 1, "pos NAME"},
    Shape{"scale", 1, 1, "scale NAME"},
    Shape{"count", 2, 2, "count tag TAG | count name NAME"},
    Shape{"get", 1, 2, "get Class.field | get NAME Class.field"},
};

// Words of the driver that other modules provide; a build without them says so.
constexpr std::array kModuleWords = {"text", "fill",       "interactable", "sprite", "screen",
                                     "ads",  "vibrations", "urls",         "audio"};

const Shape* FindBuiltin(std::string_view word) {
  for (const Shape& s : kBuiltins)
    if (word == s.word) return &s;
  return nullptr;
}

Json Vector(Vec3 v) { return Json::array({v.x, v.y, v.z}); }

Json SceneValue() {
  const SceneInfo& scene = SceneManager::Current().ActiveScene();
  return Json{{"name", scene.name}, {"index", scene.buildIndex}};
}

// A missing key gives null rather than 0, so a script can tell "never set" from a stored zero.
Json StoreValue(DriverContext& ctx, const std::string& key) {
  KeyValueStore* store = KeyValueStore::Current();
  if (!store) {
    ctx.Fail(2, "the store is not available");
    return nullptr;
  }
  return store->HasKey(key) ? Json(store->GetInt(key)) : Json(nullptr);
}

// Any kind but "tag" is counted by name; Parse has already refused words other than "tag" and
// "name".
Json CountValue(const std::string& kind, const std::string& key) {
  return kind == "tag" ? World::Current().CountByTag(key) : World::Current().CountByName(key);
}

Json FieldValue(DriverContext& ctx, Component& component, const MemberName& member) {
  std::optional<Json> value = ReadField(component, member.member);
  if (!value) {
    ctx.Fail(2, fmt::format("{} has no field {}", member.className, member.member));
    return nullptr;
  }
  return *value;
}

// The last argument is Class.field in both forms. With a NAME, only that object's component is
// read; without one, a static field is tried first, then the first active component of the class.
// An absent object or component gives null, while an unknown class or field fails the script.
Json GetValue(DriverContext& ctx, const std::vector<std::string>& args) {
  const std::string& memberText = args.back();
  std::optional<MemberName> member = DriverLookup::SplitMember(memberText);
  const TypeInfo* type = member ? TypeRegistry::Find(member->className) : nullptr;
  if (!type) {
    ctx.Fail(2, fmt::format("unknown class in '{}'", memberText));
    return nullptr;
  }
  if (args.size() == 2) {
    GameObject* object = DriverLookup::Object(args[0]);
    if (!object) return nullptr;
    Component* component = DriverLookup::ComponentOf(*object, *type);
    return component ? FieldValue(ctx, *component, *member) : Json(nullptr);
  }
  // Static fields come first because they need no instance: the read works even when no object
  // carries the class.
  if (std::optional<Json> value = ReadStaticField(*type, member->member)) return *value;
  Component* component = DriverLookup::FirstActiveComponent(*type);
  return component ? FieldValue(ctx, *component, *member) : Json(nullptr);
}

}  // namespace

std::optional<Expression> Expression::Parse(const std::vector<std::string>& tokens, std::string& error) {
  // Reached by `print` alone on its line, or by a condition that starts with its operator, such as
  // `expect == 3`.
  if (tokens.empty()) {
    error = "missing expression";
    return std::nullopt;
  }
  Expression expr;
  expr.word = tokens[0];
  for (size_t i = 1; i < tokens.size(); ++i) expr.args.push_back(ScriptParser::Unquote(tokens[i]));
  // Joined from the raw tokens, so quotes stay as written but the gaps between words shrink to one
  // space.
  for (const std::string& t : tokens) expr.text += (expr.text.empty() ? "" : " ") + t;

  if (const Shape* shape = FindBuiltin(expr.word)) {
    if (expr.args.size() < shape->minArgs || expr.args.size() > shape->maxArgs) {
      error = fmt::format("expected '{}'", shape->usage);
      return std::nullopt;
    }
    if (expr.word == "count" && expr.args[0] != "tag" && expr.args[0] != "name") {
      error = fmt::format("expected '{}'", shape->usage);
      return std::nullopt;
    }
    // Only the Class.field form is checked here; whether the class and field exist is found out in
    // GetValue when the expression runs.
    if (expr.word == "get" && !DriverLookup::SplitMember(expr.args.back())) {
      error = fmt::format("expected Class.field, got '{}'", expr.args.back());
      return std::nullopt;
    }
    return expr;
  }
  // The argument count of an extension word is not checked here; its own function receives
  // whatever was written.
  if (DriverExtensions::FindExpression(expr.word)) return expr;
  for (const char* word : kModuleWords)
    if (expr.word == word) {
      error = fmt::format("the expression '{}' is not available in this build", expr.word);
      return std::nullopt;
    }
  error = fmt::format("unknown expression '{}'", expr.word);
  return std::nullopt;
}

nlohmann::json Expression::Evaluate(DriverContext& ctx) const {
  if (word == "scene") return SceneValue();
  if (word == "time") return Time::time;
  if (word == "timescale") return Time::timeScale;
  if (word == "frame") return Time::frameCount;
  if (word == "store") return StoreValue(ctx, args[0]);
  if (word == "count") return CountValue(args[0], args[1]);
  if (word == "get") return GetValue(ctx, args);
  if (word == "exists") return DriverLookup::Object(args[0]) != nullptr;
  if (word == "active" || word == "pos" || word == "scale") {
    // Inactive objects are found too, so `active NAME` gives false for an inactive object and null
    // for an absent one.
    GameObject* object = DriverLookup::Object(args[0]);
    if (!object) return nullptr;
    if (word == "active") return object->activeInHierarchy();
    if (word == "pos") return Vector(object->transform().position());
    return Vector(object->transform().localScale());
  }
  if (const DriverExpression* extension = DriverExtensions::FindExpression(word))
    return (*extension)(ctx, args);
  ctx.Fail(2, fmt::format("unknown expression '{}'", word));
  return nullptr;
}

}  // namespace rt
