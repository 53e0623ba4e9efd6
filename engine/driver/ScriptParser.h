#pragma once
// Driver scripts: one command a line, '#' at the start of a word begins a
// comment. Words are separated by blanks; a JSON string, array or object stays
// one word however many blanks it holds, so `expect pos jet == [0, 2, 87]` and
// `print get "Main Camera" Camera.size` read as written. Every line is checked
// before it runs: a malformed one is reported with its line number.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/driver/Comparison.h"
#include "engine/driver/Expression.h"

namespace rt {

enum class CommandKind { Wait, Frames, Until, Call, Set, Store, Load, Print, Expect, Quit, Extension };

struct ScriptCommand {
  int line = 0;
  std::string text;  // the line as written
  CommandKind kind = CommandKind::Quit;
  std::string word;
  // After the word, names unquoted: call NAME Class.Op [ARG]; set [NAME] Class.field;
  // store set|delete|save [KEY [INT]]; a module's command gets them as they are.
  std::vector<std::string> args;
  double seconds = 0;     // wait S; until's time limit
  int frames = 0;         // frames N
  Expression expression;  // print, expect, until
  CompareOp op = CompareOp::Equal;
  nlohmann::json value;  // expect, until, set; load: a build index (int) or a scene name
};

struct ScriptError {
  int line = 0;
  std::string message;
};

class ScriptParser {
 public:
  // Splits a line into words; false with `error` on an unterminated string or bracket.
  static bool Tokenize(std::string_view line, std::vector<std::string>& tokens, std::string& error);
  // A JSON string word ("\"a b\"") to its text; any other word as it is.
  static std::string Unquote(const std::string& token);
  // A VALUE word as JSON. A bare identifier reads as a string, so enumerations can
  // be written as LEVEL_MODE; nullopt when it is neither.
  static std::optional<nlohmann::json> ParseValue(const std::string& token);

  // One line. nullopt with an empty `error` for a blank or comment line.
  static std::optional<ScriptCommand> ParseLine(std::string_view text, int line, std::string& error);
  // A whole script; stops at the first malformed line.
  static std::optional<ScriptError> Parse(std::string_view source, std::vector<ScriptCommand>& out);
};

}  // namespace rt
