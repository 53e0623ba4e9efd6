#pragma once
// One driver expression, the EXPR of `print`, `expect` and `until`:
//   scene | time | timescale | frame | store KEY | active NAME | exists NAME |
//   pos NAME | scale NAME | count tag TAG | count name NAME |
//   get Class.field | get NAME Class.field
// plus every word a module registered in DriverExtensions (`text NAME`,
// `screen NAME`: the logical screen position [x, y] a `press` would touch, ...).
// `pos` is the world position, `scale` the local scale (what data and code set).
// An expression about an object that does not exist evaluates to null.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace rt {

class DriverContext;

struct Expression {
  std::string word;
  std::vector<std::string> args;  // unquoted
  std::string text;               // as written, for output and messages

  // Checks the word and the shape of its arguments; on failure sets `error`.
  static std::optional<Expression> Parse(const std::vector<std::string>& tokens, std::string& error);
  // Null for an absent object; a failure (unknown class or field) goes to ctx.Fail.
  nlohmann::json Evaluate(DriverContext& ctx) const;
};

}  // namespace rt
