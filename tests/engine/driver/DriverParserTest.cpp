// The script parser and the comparisons of expect/until.
#include <gtest/gtest.h>

#include "engine/driver/Comparison.h"
#include "engine/driver/DriverExtensions.h"
#include "engine/driver/ScriptParser.h"

namespace {

using nlohmann::json;
using rt::CommandKind;
using rt::ScriptParser;

// Returns a default command when parsing fails, so the test reports the error and carries on
// instead of dereferencing an empty optional.
rt::ScriptCommand ParseOk(const std::string& text) {
  std::string error;
  auto command = ScriptParser::ParseLine(text, 1, error);
  EXPECT_TRUE(command) << text << ": " << error;
  return command ? *command : rt::ScriptCommand{};
}

// The counterpart for lines that must be refused: it hands back the message so that the caller can
// check its wording.
std::string ParseError(const std::string& text) {
  std::string error;
  auto command = ScriptParser::ParseLine(text, 1, error);
  EXPECT_FALSE(command) << text;
  return error;
}

TEST(DriverParserTest, TokensKeepJsonValuesWhole) {
  std::vector<std::string> tokens;
  std::string error;
  // Spaces inside brackets do not split a token, and everything from the # on is dropped.
  ASSERT_TRUE(ScriptParser::Tokenize("expect pos jet == [0, 2.5, 87]  # where it starts", tokens, error));
  EXPECT_EQ(tokens, (std::vector<std::string>{"expect", "pos", "jet", "==", "[0, 2.5, 87]"}));
  // The "]" inside the quoted string must not count as a closing bracket, or the token would end
  // too early.
  ASSERT_TRUE(ScriptParser::Tokenize(R"(expect scene == {"name": "a b", "index": [1, "]"]})", tokens, error));
  EXPECT_EQ(tokens.back(), R"({"name": "a b", "index": [1, "]"]})");
  ASSERT_TRUE(ScriptParser::Tokenize(R"(print get "Main \"Cam\"" Camera.size)", tokens, error));
  // The tokenizer leaves quotes and escapes in the token, which is why Unquote is needed to get
  // the plain name.
  EXPECT_EQ(ScriptParser::Unquote(tokens[2]), "Main \"Cam\"");
  EXPECT_FALSE(ScriptParser::Tokenize(R"(print text "open)", tokens, error));
  EXPECT_EQ(error, "unterminated string");
  EXPECT_FALSE(ScriptParser::Tokenize("expect pos a == [1, 2", tokens, error));
  EXPECT_EQ(error, "unbalanced brackets");
}

TEST(DriverParserTest, ValuesAreJsonOrBareWords) {
  EXPECT_EQ(ScriptParser::ParseValue("3"), json(3));
  EXPECT_EQ(ScriptParser::ParseValue("-0.5"), json(-0.5));
  // A JSON null is a value that was parsed successfully. It differs from the empty result that the
  // last two lines expect for text that is neither JSON nor a bare word.
  EXPECT_EQ(ScriptParser::ParseValue("null"), json(nullptr));
  EXPECT_EQ(ScriptParser::ParseValue("\"a b\""), json("a b"));
  EXPECT_EQ(ScriptParser::ParseValue("LEVEL_MODE"), json("LEVEL_MODE"));
  EXPECT_FALSE(ScriptParser::ParseValue("1.2.3"));
  EXPECT_FALSE(ScriptParser::ParseValue("a-b"));
}

TEST(DriverParserTest, CommandsParseIntoTheirParts) {
  auto wait = ParseOk("wait 1.5");
  EXPECT_EQ(wait.kind, CommandKind::Wait);
  EXPECT_DOUBLE_EQ(wait.seconds, 1.5);

  EXPECT_EQ(ParseOk("frames 12").frames, 12);

  // The word after the value is the optional time limit, so true is compared with and 8.7 is the
  // limit in seconds.
  auto until = ParseOk("until active dot1 == true 8.7");
  EXPECT_EQ(until.kind, CommandKind::Until);
  EXPECT_EQ(until.expression.word, "active");
  EXPECT_EQ(until.expression.args, std::vector<std::string>{"dot1"});
  EXPECT_EQ(until.value, json(true));
  EXPECT_DOUBLE_EQ(until.seconds, 8.7);
  // Without a time limit, until waits for 60 seconds.
  EXPECT_DOUBLE_EQ(ParseOk("until frame >= 3").seconds, 60);

  auto expect = ParseOk(R"(expect get GameManager.mode != "LEVEL_MODE")");
  EXPECT_EQ(expect.op, rt::CompareOp::NotEqual);
  // The expression's text stops before the operator, so it leaves out != and the value.
  EXPECT_EQ(expect.expression.text, "get GameManager.mode");
  EXPECT_EQ(expect.value, json("LEVEL_MODE"));

  auto call = ParseOk(R"(call "level 3" LevelButton.Select 3)");
  // The quotes around the object name are removed, and the operation's argument stays the text "3"
  // and is not turned into a number.
  EXPECT_EQ(call.args, (std::vector<std::string>{"level 3", "LevelButton.Select", "3"}));

  // The last token is the value. One token before it is a plain Class.field; two are an object
  // name followed by the field.
  auto setStatic = ParseOk("set PlayerController.playerHealth 2");
  EXPECT_EQ(setStatic.args, std::vector<std::string>{"PlayerController.playerHealth"});
  EXPECT_EQ(setStatic.value, json(2));
  auto setNamed = ParseOk("set jet_1 Mover.speed [1, 2]");
  EXPECT_EQ(setNamed.args, (std::vector<std::string>{"jet_1", "Mover.speed"}));
  EXPECT_EQ(setNamed.value, json::array({1, 2}));

  EXPECT_EQ(ParseOk("store set coins 40").args, (std::vector<std::string>{"set", "coins", "40"}));
  EXPECT_EQ(ParseOk("print count tag enemy").expression.args, (std::vector<std::string>{"tag", "enemy"}));
  EXPECT_EQ(ParseOk("quit").kind, CommandKind::Quit);

  // A scene by build index or by name (a quoted number is a name).
  EXPECT_EQ(ParseOk("load 3").value, json(3));
  EXPECT_EQ(ParseOk("load game_play_random").value, json("game_play_random"));
  EXPECT_EQ(ParseOk("load \"3\"").value, json("3"));
}

TEST(DriverParserTest, MalformedLinesSayWhatWasExpected) {
  struct Case {
    const char* line;
    const char* error;
  };
  // Each expected text need only occur somewhere in the message, so some rows give just its
  // beginning. The sizes matter in two places: at 60 frames a second, 3.6e7 seconds would be
  // 2.16e9 frames, above the int maximum of 2147483647, and 99999999999 is likewise too large for
  // the store's INT.
  const Case cases[] = {
      {"wait", "expected 'wait SECONDS'"},
      {"wait -1", "'-1' is not a number of seconds"},
      {"frames 2.5", "'2.5' is not a number of frames"},
      {"until frame 3", "expected 'until EXPR OP VALUE [SECONDS]'"},
      {"until frame == 3 soon", "'soon' is not a number of seconds"},
      // Seconds whose frame count would not fit an int.
      {"wait 1e300", "'1e300' is more seconds than a script can run (at most 1000000)"},
      {"wait 3.6e7", "'3.6e7' is more seconds than a script can run"},
      {"until frame == 3 3.6e7", "'3.6e7' is more seconds than a script can run"},
      {"expect frame == 3 4", "expected 'expect EXPR OP VALUE'"},
      {"expect == 3", "missing expression"},
      {"expect frame == 1.2.3", "'1.2.3' is not a JSON value"},
      {"print", "missing expression"},
      {"print pos", "expected 'pos NAME'"},
      {"print time now", "expected 'time'"},
      {"print count kind x", "expected 'count tag TAG | count name NAME'"},
      {"print get speed", "expected Class.field, got 'speed'"},
      {"print wobble x", "unknown expression 'wobble'"},
      {"call jet", "expected 'call NAME Class.Operation [ARG]'"},
      {"call jet Fire", "expected Class.Operation, got 'Fire'"},
      {"set Jet.speed", "expected 'set [NAME] Class.field VALUE'"},
      {"set jet speed 3", "expected Class.field, got 'speed'"},
      {"store set coins many", "expected 'store set KEY INT | store delete KEY | store save'"},
      {"store set coins 99999999999", "expected 'store set KEY INT"},
      {"store clear", "expected 'store set KEY INT"},
      {"quit now", "expected 'quit'"},
      {"load", "expected 'load NAME|INDEX'"},
      {"load main menu", "expected 'load NAME|INDEX'"},
      {"jump 3", "unknown command 'jump'"},
  };
  for (const Case& c : cases) EXPECT_NE(ParseError(c.line).find(c.error), std::string::npos) << c.line;
}

// Printing or comparing a value recurses once per level: a deep one is refused
// while the line is read, never followed down (100,000 levels overflowed the stack).
TEST(DriverParserTest, DeeplyNestedValuesAreRefused) {
  // 101 is the first depth past the limit, and 100000 is deep enough to overflow the stack if
  // anything followed the value down.
  for (int depth : {101, 100000}) {
    SCOPED_TRACE(depth);
    std::string value = std::string(depth, '[') + std::string(depth, ']');
    EXPECT_EQ(ParseError("expect scene == " + value), "a value nested deeper than 100 levels");
    // These braces are never closed, yet the error is about depth, so the limit is applied before
    // the missing brackets are noticed.
    EXPECT_EQ(ParseError("set Jet.speed " + std::string(depth, '{')),
              "a value nested deeper than 100 levels");
  }
  // Exactly 100 levels are still accepted. The size is 1 because the outermost array holds one
  // element, the next array.
  EXPECT_EQ(ParseOk("expect scene == " + std::string(100, '[') + std::string(100, ']')).value.size(), 1u);
  // The limit on seconds is inclusive as well: one million passes.
  EXPECT_DOUBLE_EQ(ParseOk("wait 1000000").seconds, 1e6);
}

// The modules that provide these words may or may not be in this build.
TEST(DriverParserTest, ModuleWordsNeedTheirModule) {
  std::string error;
  // Either outcome is accepted, as long as the parser agrees with the registry. A known word whose
  // module is absent gets its own message instead of "unknown command".
  bool tapParsed = ScriptParser::ParseLine("tap Pause", 1, error).has_value();
  EXPECT_EQ(tapParsed, rt::DriverExtensions::FindCommand("tap") != nullptr);
  if (!tapParsed) {
    EXPECT_EQ(error, "the command 'tap' is not available in this build");
  }
  bool textParsed = ScriptParser::ParseLine("print text score", 1, error).has_value();
  EXPECT_EQ(textParsed, rt::DriverExtensions::FindExpression("text") != nullptr);
  if (!textParsed) {
    EXPECT_EQ(error, "the expression 'text' is not available in this build");
  }
}

TEST(DriverParserTest, RegisteredWordsAreAccepted) {
  // These words go into a registry shared by the process and are not removed here, so the
  // parsertest_ prefix keeps them clear of real commands.
  rt::DriverExtensions::AddCommand("parsertest_poke",
                                   [](rt::DriverContext&, const std::vector<std::string>&) {});
  rt::DriverExtensions::AddExpression(
      "parsertest_gauge", [](rt::DriverContext&, const std::vector<std::string>&) { return json(1); });
  // The parser passes a registered command's words on as unquoted strings, leaving their meaning
  // to the command.
  auto poke = ParseOk(R"(parsertest_poke "a b" c)");
  EXPECT_EQ(poke.kind, CommandKind::Extension);
  EXPECT_EQ(poke.args, (std::vector<std::string>{"a b", "c"}));
  // The words between the expression's name and the operator become its arguments.
  EXPECT_EQ(ParseOk("expect parsertest_gauge x y == 1").expression.args,
            (std::vector<std::string>{"x", "y"}));
}

TEST(DriverParserTest, ScriptErrorsNameTheLine) {
  std::vector<rt::ScriptCommand> commands;
  EXPECT_FALSE(ScriptParser::Parse("\xEF\xBB\xBF# a comment\n\nwait 1\r\n   # indented comment\nframes 2\n",
                                   commands));
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].line, 3);
  // The carriage return before the newline must not stay in the text.
  EXPECT_EQ(commands[0].text, "wait 1");
  EXPECT_EQ(commands[1].line, 5);

  commands.clear();
  auto error = ScriptParser::Parse("wait 1\nframes 1\nexpect frame =< 2\nquit\n", commands);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->line, 3);
}

TEST(DriverParserTest, ComparisonsTolerateFloatSums) {
  struct Case {
    json actual;
    const char* op;
    json expected;
    bool holds;
  };
  // Sixty additions of a rounded 1/60 need not give exactly 1, which is the kind of sum a clock
  // produces.
  float sixtieths = 0;
  for (int i = 0; i < 60; ++i) sixtieths += 1.0f / 60;
  // The tolerance takes in 3 against 3.0000001, so <= holds and > does not, but 1.001 is not equal
  // to 1. It also reaches inside arrays, where 0.1f matches 0.1. The order of keys in an object
  // does not matter, while the length of an array does. Null equals null but fails the orderings,
  // >= included, and true is not equal to 1.
  const Case cases[] = {
      {json(sixtieths), "==", json(1), true},
      {json(1.001), "==", json(1), false},
      {json(3), "!=", json(3.0), false},
      {json::array({0.1f, 2.0f, 87.0f}), "==", json::array({0.1, 2, 87}), true},
      {json::array({1, 2}), "==", json::array({1, 2, 3}), false},
      {json{{"name", "splash"}, {"index", 0}}, "==", json{{"index", 0}, {"name", "splash"}}, true},
      {json(2), "<", json(3), true},
      {json(3), "<=", json(3.0000001), true},
      {json(3), ">", json(3.0000001), false},
      {json(4), ">=", json(3), true},
      {json(nullptr), "==", json(nullptr), true},
      {json(nullptr), "<", json(3), false},
      {json(nullptr), ">=", json(3), false},
      {json("b"), ">", json("a"), true},
      {json(true), "==", json(true), true},
      {json(true), "==", json(1), false},
  };
  // The result of ParseOp is dereferenced without a check, so each operator in the table has to be
  // a valid one.
  for (const Case& c : cases)
    EXPECT_EQ(rt::Comparison::Holds(c.actual, *rt::Comparison::ParseOp(c.op), c.expected), c.holds)
        << c.actual << " " << c.op << " " << c.expected;
}

}  // namespace
