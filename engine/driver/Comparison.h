#pragma once
// The comparisons of `expect` and `until`: EXPR OP VALUE, with VALUE as JSON.
// Numbers compare with a small relative tolerance, because game values are
// floats summed over frames (sixty steps of 1/60 s are not exactly 1 s).
// Arrays and objects compare element by element; ordering applies to numbers
// and strings only and is false for anything else (null included).
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace rt {

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

class Comparison {
 public:
  static std::optional<CompareOp> ParseOp(std::string_view token);
  static const char* OpText(CompareOp op);
  static bool Holds(const nlohmann::json& actual, CompareOp op, const nlohmann::json& expected);
  static bool Equal(const nlohmann::json& a, const nlohmann::json& b);
};

}  // namespace rt
