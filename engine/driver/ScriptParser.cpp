/*
 * Turns script text into ScriptCommands. Parse cuts the source into lines, ParseLine tokenizes
 * each one, and ParseCommand picks the checks for its first word, filling in the command through a
 * shared LineParse. Tokens keep their quotes until a check unquotes them, which is how "3" and 3
 * stay different. Checks here cover form only: whether an object, class or field exists is left to
 * the run. Errors travel as text through one string reference, and a false or empty result tells
 * the caller to look at it.
 */
#include "engine/driver/ScriptParser.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "engine/driver/DriverExtensions.h"
#include "engine/driver/DriverLookup.h"

namespace rt {

namespace {

using Json = nlohmann::json;

// Commands that other modules provide; a build without them says so.
constexpr std::array kModuleCommands = {"tap", "press",   "move", "release",    "key",
                                        "app", "network", "ads",  "screenshot", "stick"};

// Counting '\r' as blank lets files with CRLF line ends parse. Newline is left out, so callers
// that may meet one test for it themselves.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Index just past the string that starts at `i` (a '"'), or npos if unterminated.
size_t SkipString(std::string_view s, size_t i) {
  // Starts after the opening quote. A backslash skips the next character, so \" does not end the
  // string.
  for (++i; i < s.size(); ++i) {
    if (s[i] == '\\')
      ++i;
    else if (s[i] == '"')
      return i + 1;
  }
  return std::string_view::npos;
}

// Values nest at most this deep: printing or comparing a value recurses once per
// level, and no game value comes near it.
constexpr int kMaxNesting = 100;

// Index just past the bracketed JSON that starts at `i`, or npos if unbalanced;
// `deepest` is the deepest nesting seen.
size_t SkipBrackets(std::string_view s, size_t i, int& deepest) {
  // Only depth is counted, not which bracket closes which: "[1}" passes as one token here and is
  // refused later by ParseValue. For "[[1,2],3]" starting at 0, `deepest` ends at 2 and the result
  // is 9.
  int depth = 0;
  deepest = 0;
  while (i < s.size()) {
    char c = s[i];
    // Strings are skipped whole, so a bracket inside one does not change the depth.
    if (c == '"') {
      i = SkipString(s, i);
      if (i == std::string_view::npos) return i;
      continue;
    }
    if (c == '[' || c == '{') deepest = std::max(deepest, ++depth);
    if (c == ']' || c == '}') --depth;
    ++i;
    if (depth == 0) return i;
  }
  return std::string_view::npos;
}

// The casts matter: the <cctype> functions are undefined for negative char values, which UTF-8
// bytes can be.
bool IsIdentifier(const std::string& s) {
  if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
  for (char c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}

// Longer than any test needs and, at up to 1000 frames a second, still a frame
// count that an int holds.
constexpr double kMaxSeconds = 1e6;

// A number of seconds in [0, kMaxSeconds]; nullopt with `error` otherwise.
std::optional<double> ParseSeconds(const std::string& token, std::string& error) {
  std::optional<Json> v = ScriptParser::ParseValue(token);
  // NAN stands for "not a number at all", so a bad token and a non-finite value share the one
  // error below.
  double d = v && v->is_number() ? v->get<double>() : NAN;
  if (!std::isfinite(d) || d < 0) {
    error = fmt::format("'{}' is not a number of seconds", token);
    return std::nullopt;
  }
  if (d > kMaxSeconds) {
    error = fmt::format("'{}' is more seconds than a script can run (at most {})", token, kMaxSeconds);
    return std::nullopt;
  }
  return d;
}

std::optional<int> ParseCount(const std::string& token) {
  int n = 0;
  auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), n);
  // The whole token must be used up: "10x" stops early and is refused, as are an empty token, a
  // value too big for int and a negative one.
  if (ec != std::errc() || end != token.data() + token.size() || n < 0) return std::nullopt;
  return n;
}

bool IsInt32(const std::string& token) {
  std::optional<Json> v = ScriptParser::ParseValue(token);
  // A number written as 1.0 or 1e3 is a float to the JSON parser, so it is refused even though its
  // value is whole.
  if (!v || !v->is_number_integer()) return false;
  long long n = v->get<long long>();
  return n >= INT32_MIN && n <= INT32_MAX;
}

// The parts of a line shared by every check: its words and where to put errors.
struct LineParse {
  ScriptCommand command;
  std::vector<std::string> words;  // after the command word
  // Refers to the string given to ParseLine, so a LineParse must not outlive that call.
  std::string& error;

  // Returns false so that a check can record its error and leave in one `return p.Fail(...)`.
  bool Fail(std::string message) {
    error = std::move(message);
    return false;
  }
  bool ArgCount(size_t min, size_t max, const char* usage) {
    if (words.size() >= min && words.size() <= max) return true;
    return Fail(fmt::format("expected '{}'", usage));
  }
  void UnquoteArgs() {
    for (const std::string& w : words) command.args.push_back(ScriptParser::Unquote(w));
  }
};

// EXPR OP VALUE [S]: splits at the first comparison word.
bool ParseCondition(LineParse& p, bool allowLimit, const char* usage) {
  // For `until get Ship.hp <= 0 5` the words are get, Ship.hp, <=, 0, 5: opIndex is 2, so the
  // expression is the first two words and rest is 5 - 2 - 1 = 2, a value and a limit.
  size_t opIndex = 0;
  while (opIndex < p.words.size() && !Comparison::ParseOp(p.words[opIndex])) ++opIndex;
  if (opIndex == p.words.size())
    return p.Fail(fmt::format("expected '{}' (OP is one of == != < <= > >=)", usage));
  std::vector<std::string> exprWords(p.words.begin(), p.words.begin() + static_cast<long>(opIndex));
  std::optional<Expression> expr = Expression::Parse(exprWords, p.error);
  if (!expr) return false;
  p.command.expression = std::move(*expr);
  p.command.op = *Comparison::ParseOp(p.words[opIndex]);
  size_t rest = p.words.size() - opIndex - 1;
  // One word after the operator is the value; a second one is allowed only where a time limit
  // makes sense.
  if (rest == 0 || rest > (allowLimit ? 2u : 1u)) return p.Fail(fmt::format("expected '{}'", usage));
  std::optional<Json> value = ScriptParser::ParseValue(p.words[opIndex + 1]);
  if (!value) return p.Fail(fmt::format("'{}' is not a JSON value", p.words[opIndex + 1]));
  p.command.value = std::move(*value);
  if (allowLimit) {
    // The limit when the script gives none.
    p.command.seconds = 60;
    if (rest == 2) {
      std::optional<double> limit = ParseSeconds(p.words.back(), p.error);
      if (!limit) return false;
      p.command.seconds = *limit;
    }
  }
  return true;
}

bool ParseCall(LineParse& p) {
  if (!p.ArgCount(2, 3, "call NAME Class.Operation [ARG]")) return false;
  if (!DriverLookup::SplitMember(p.words[1]))
    return p.Fail(fmt::format("expected Class.Operation, got '{}'", p.words[1]));
  p.UnquoteArgs();
  return true;
}

bool ParseSet(LineParse& p) {
  if (!p.ArgCount(2, 3, "set [NAME] Class.field VALUE")) return false;
  // Counted from the end because NAME is optional: the member is second to last in both `set
  // Ship.hp 5` and `set Boss Ship.hp 5`.
  const std::string& member = p.words[p.words.size() - 2];
  if (!DriverLookup::SplitMember(member))
    return p.Fail(fmt::format("expected Class.field, got '{}'", member));
  std::optional<Json> value = ScriptParser::ParseValue(p.words.back());
  if (!value) return p.Fail(fmt::format("'{}' is not a JSON value", p.words.back()));
  p.command.value = std::move(*value);
  // The value now lives in command.value as typed JSON. Dropping its word leaves args as [NAME]
  // Class.field, so the number of args tells the two forms apart.
  p.words.pop_back();
  p.UnquoteArgs();
  return true;
}

bool ParseStore(LineParse& p) {
  const char* usage = "store set KEY INT | store delete KEY | store save";
  std::string sub = p.words.empty() ? "" : p.words[0];
  // The integer of `store set` is checked here but handed on as text in args; command.value is not
  // filled in.
  bool ok = (sub == "set" && p.words.size() == 3 && IsInt32(p.words[2])) ||
            (sub == "delete" && p.words.size() == 2) || (sub == "save" && p.words.size() == 1);
  if (!ok) return p.Fail(fmt::format("expected '{}'", usage));
  p.UnquoteArgs();
  return true;
}

// Built-in words are compared before the extensions are searched, so a module cannot replace
// `wait` or `set`. The kind is set before the arguments are checked, which does no harm as
// ParseLine drops the command on failure.
bool ParseCommand(LineParse& p) {
  const std::string& word = p.command.word;
  ScriptCommand& c = p.command;
  if (word == "wait") {
    c.kind = CommandKind::Wait;
    if (!p.ArgCount(1, 1, "wait SECONDS")) return false;
    std::optional<double> s = ParseSeconds(p.words[0], p.error);
    if (!s) return false;
    c.seconds = *s;
    return true;
  }
  if (word == "frames") {
    c.kind = CommandKind::Frames;
    if (!p.ArgCount(1, 1, "frames N")) return false;
    std::optional<int> n = ParseCount(p.words[0]);
    if (!n) return p.Fail(fmt::format("'{}' is not a number of frames", p.words[0]));
    c.frames = *n;
    return true;
  }
  if (word == "until") {
    c.kind = CommandKind::Until;
    return ParseCondition(p, true, "until EXPR OP VALUE [SECONDS]");
  }
  if (word == "expect") {
    c.kind = CommandKind::Expect;
    return ParseCondition(p, false, "expect EXPR OP VALUE");
  }
  if (word == "print") {
    c.kind = CommandKind::Print;
    std::optional<Expression> expr = Expression::Parse(p.words, p.error);
    if (!expr) return false;
    c.expression = std::move(*expr);
    return true;
  }
  if (word == "call") {
    c.kind = CommandKind::Call;
    return ParseCall(p);
  }
  if (word == "set") {
    c.kind = CommandKind::Set;
    return ParseSet(p);
  }
  if (word == "store") {
    c.kind = CommandKind::Store;
    return ParseStore(p);
  }
  if (word == "load") {
    c.kind = CommandKind::Load;
    if (!p.ArgCount(1, 1, "load NAME|INDEX")) return false;
    // A bare integer is kept as a number and anything else as a string: `load 3` gives the index
    // 3, while `load "3"` gives the name "3", because the quoted token is a JSON string.
    if (IsInt32(p.words[0]))
      c.value = ScriptParser::ParseValue(p.words[0])->get<int>();
    else
      c.value = ScriptParser::Unquote(p.words[0]);
    return true;
  }
  if (word == "quit") {
    c.kind = CommandKind::Quit;
    return p.ArgCount(0, 0, "quit");
  }
  // An unknown word is caught while parsing, but an extension's arguments are first checked by its
  // own function when the command runs.
  if (DriverExtensions::FindCommand(word)) {
    c.kind = CommandKind::Extension;
    p.UnquoteArgs();
    return true;
  }
  for (const char* known : kModuleCommands)
    if (word == known) return p.Fail(fmt::format("the command '{}' is not available in this build", word));
  return p.Fail(fmt::format("unknown command '{}'", word));
}

std::string Trimmed(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (IsBlank(s[b]) || s[b] == '\n')) ++b;
  while (e > b && (IsBlank(s[e - 1]) || s[e - 1] == '\n')) --e;
  return std::string(s.substr(b, e - b));
}

}  // namespace

// Splits a line into raw tokens: a quoted string, a bracketed JSON value, or a run of non-blank
// characters. An empty or comment-only line succeeds with no tokens.
bool ScriptParser::Tokenize(std::string_view line, std::vector<std::string>& tokens, std::string& error) {
  tokens.clear();
  size_t i = 0;
  while (i < line.size()) {
    if (IsBlank(line[i]) || line[i] == '\n') {
      ++i;
      continue;
    }
    // A '#' starts a comment only where a token would begin; inside a word, as in a#b, it is an
    // ordinary character.
    if (line[i] == '#') break;
    size_t end;
    if (line[i] == '"') {
      end = SkipString(line, i);
      if (end == std::string_view::npos) {
        error = "unterminated string";
        return false;
      }
    } else if (line[i] == '[' || line[i] == '{') {
      int deepest = 0;
      end = SkipBrackets(line, i, deepest);
      // Tested before the balance, so a value that is both too deep and unclosed is reported as
      // too deep. It also stops such a value before it reaches the JSON parser.
      if (deepest > kMaxNesting) {
        error = fmt::format("a value nested deeper than {} levels", kMaxNesting);
        return false;
      }
      if (end == std::string_view::npos) {
        error = "unbalanced brackets";
        return false;
      }
    } else {
      end = i;
      while (end < line.size() && !IsBlank(line[end]) && line[end] != '\n') ++end;
    }
    tokens.emplace_back(line.substr(i, end - i));
    i = end;
  }
  return true;
}

std::string ScriptParser::Unquote(const std::string& token) {
  if (token.size() < 2 || token.front() != '"') return token;
  // With exceptions turned off, bad JSON gives a discarded value, which is not a string, so the
  // token comes back unchanged.
  Json j = Json::parse(token, nullptr, false);
  return j.is_string() ? j.get<std::string>() : token;
}

std::optional<nlohmann::json> ScriptParser::ParseValue(const std::string& token) {
  // JSON is tried first, so true, null and 12 get their JSON types. A bare identifier such as Menu
  // then becomes the string "Menu"; game-over is neither and needs quotes.
  Json j = Json::parse(token, nullptr, false);
  if (!j.is_discarded()) return j;
  if (IsIdentifier(token)) return Json(token);
  return std::nullopt;
}

std::optional<ScriptCommand> ScriptParser::ParseLine(std::string_view text, int line, std::string& error) {
  // Callers reuse the string, and nullopt with an empty error means a blank or comment line. A
  // message left from earlier would turn that line into a failure.
  error.clear();
  std::vector<std::string> tokens;
  if (!Tokenize(text, tokens, error) || tokens.empty()) return std::nullopt;
  LineParse p{ScriptCommand{}, {tokens.begin() + 1, tokens.end()}, error};
  p.command.line = line;
  // The whole line is kept, including a comment at its end.
  p.command.text = Trimmed(text);
  p.command.word = tokens[0];
  if (!ParseCommand(p)) return std::nullopt;
  // A member of a local is not moved implicitly, so without std::move the command would be copied.
  return std::move(p.command);
}

// Stops at the first malformed line and returns its error; nullopt means success. Commands from
// the lines before it stay in `out`.
std::optional<ScriptError> ScriptParser::Parse(std::string_view source, std::vector<ScriptCommand>& out) {
  int line = 0;
  std::string error;
  // Some editors start a UTF-8 file with a byte-order mark.
  if (source.substr(0, 3) == "\xEF\xBB\xBF") source.remove_prefix(3);
  while (!source.empty()) {
    // Blank and comment lines are counted too, so the numbers match what an editor shows.
    ++line;
    size_t newline = source.find('\n');
    // On a last line without a newline, `newline` is npos and substr takes all that is left.
    std::string_view text = source.substr(0, newline);
    source = newline == std::string_view::npos ? std::string_view{} : source.substr(newline + 1);
    std::optional<ScriptCommand> command = ParseLine(text, line, error);
    if (command)
      out.push_back(std::move(*command));
    else if (!error.empty())
      return ScriptError{line, error};
  }
  return std::nullopt;
}

}  // namespace rt
