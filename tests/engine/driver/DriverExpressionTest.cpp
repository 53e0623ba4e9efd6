// Expressions evaluated against a live App: objects, fields, statics, the store.
#include "engine/core/Time.h"
#include "engine/driver/Comparison.h"
#include "engine/store/KeyValueStore.h"
#include "tests/engine/driver/DriverTestSupport.h"
#include "tests/support/ScreenTestScene.h"

namespace drivertest {
namespace {

using nlohmann::json;

class DriverExpressionTest : public DriverFixture {
 protected:
  // Takes the text through the tokenizer, the expression parser and the evaluator against the
  // fixture's driver. Text that does not parse yields the string "unparsed", so the caller's
  // comparison fails without an empty expression being dereferenced.
  json Eval(const std::string& text) {
    std::vector<std::string> tokens;
    std::string error;
    EXPECT_TRUE(rt::ScriptParser::Tokenize(text, tokens, error));
    auto expr = rt::Expression::Parse(tokens, error);
    EXPECT_TRUE(expr) << text << ": " << error;
    return expr ? expr->Evaluate(*driver_) : json("unparsed");
  }
};

TEST_F(DriverExpressionTest, ObjectsByNameAndPath) {
  struct Case {
    const char* expr;
    json value;
  };
  // A missing object is an answer and not an error: exists gives false, count gives 0, and active,
  // pos and scale give null. A child is found by its bare name or by its path, and positions are
  // in world space.
  const Case cases[] = {
      {"exists player", true},
      {"exists player/gun", true},
      {"exists gun", true},
      {"exists hidden", true},
      {"exists nobody", false},
      {"exists player/nobody", false},
      {"active player", true},
      {"active hidden", false},
      {"active nobody", nullptr},
      {"pos player", json::array({1, 2, 0})},
      {"pos player/gun", json::array({1, 2.5, 0})},
      {"pos nobody", nullptr},
      {"scale enemy_2", json::array({2, 2, 1})},
      {"scale nobody", nullptr},
      {"count tag enemy", 2},
      {"count tag Player", 1},
      {"count tag none", 0},
      {"count name enemy_1", 1},
      {"count name hidden", 0},  // only active objects count
  };
  for (const Case& c : cases) EXPECT_EQ(Eval(c.expr), c.value) << c.expr;
}

TEST_F(DriverExpressionTest, FieldsOfComponentsAndStatics) {
  // The same Class.field form reaches a static member and a component's field; without an object
  // name, the latter is read from an active object.
  Probe::total = 5;
  PlayerProbe().hits = 3;
  EXPECT_EQ(Eval("get Probe.total"), json(5));
  EXPECT_EQ(Eval("get Probe.hits"), json(3));  // the first active one, not the hidden one
  // Naming the object reaches its component even while the object is inactive.
  EXPECT_EQ(Eval("get hidden Probe.hits"), json(7));
  EXPECT_EQ(Eval("get player Probe.label"), json("probe"));
  EXPECT_EQ(Eval("get enemy_1 Probe.hits"), json(nullptr));  // no such component
  EXPECT_EQ(Eval("get nobody Probe.hits"), json(nullptr));

  // With the player inactive, no active object with a Probe is left.
  player_->SetActive(false);
  EXPECT_EQ(Eval("get Probe.hits"), json(nullptr));
  // None of the nulls above wrote an error. That sets an absent object or component apart from a
  // misspelled class or field, which the next test covers.
  EXPECT_TRUE(err_.str().empty()) << err_.str();
}

TEST_F(DriverExpressionTest, UnknownClassesAndFieldsFail) {
  EXPECT_EQ(Eval("get Nothing.hits"), json(nullptr));
  // The value is null here too, so the message is what tells a wrong name from an absent object.
  EXPECT_NE(err_.str().find("unknown class in 'Nothing.hits'"), std::string::npos) << err_.str();
  Build(60);
  EXPECT_EQ(Eval("get player Probe.nothing"), json(nullptr));
  EXPECT_NE(err_.str().find("Probe has no field nothing"), std::string::npos) << err_.str();
}

TEST_F(DriverExpressionTest, ClockSceneAndStore) {
  EXPECT_EQ(Eval("frame"), json(0));
  for (int i = 0; i < 30; ++i) app_->Step();
  EXPECT_EQ(Eval("frame"), json(30));
  // Thirty steps make half a second, so each step advances the clock by 1/60.
  EXPECT_NEAR(Eval("time").get<double>(), 0.5, 1e-6);
  rt::Time::timeScale = 0;
  EXPECT_EQ(Eval("timescale"), json(0.0));
  EXPECT_EQ(Eval("scene"), (json{{"name", ""}, {"index", -1}}));

  // A key that was not stored reads as null and not as 0, so a script can tell the two apart.
  EXPECT_EQ(Eval("store coins"), json(nullptr));
  rt::KeyValueStore::Current()->SetInt("coins", 40);
  EXPECT_EQ(Eval("store coins"), json(40));
}

// Where a press must go to touch an object: a world object through the main
// camera, a widget at the centre of its rectangle; logical pixels, top-left origin.
TEST_F(DriverExpressionTest, ScreenPositionsAreWhereAPressTouches) {
  EXPECT_EQ(Eval("screen nobody"), json(nullptr));
  screentest::MakeCamera(5);  // 10 world units high: 192 pixels a unit, the origin at the centre
  rt::GameObject* canvas = screentest::MakeCanvas();
  screentest::MakeWidget("button", canvas, 100, 200, 80, 40);
  // One frame runs with the new camera and canvas before any position is read.
  app_->Step();
  struct Case {
    const char* expr;
    json value;
  };
  // World y points up and screen y points down, so the player at (1, 2) lands at x = 540 + 192 =
  // 732 and y = 960 - 384 = 576. The button starts at (100, 200) and measures 80 by 40, so its
  // centre is (140, 220).
  const Case cases[] = {
      {"screen player", json::array({540 + 192, 960 - 2 * 192})},
      {"screen player/gun", json::array({540 + 192, 960 - 2.5 * 192})},
      {"screen hidden", json::array({540, 960})},  // inactive objects still have a place
      {"screen button", json::array({140, 220})},
  };
  for (const Case& c : cases) {
    json value = Eval(c.expr);
    // The positions are results of floating-point maths, so they are compared with the tolerance
    // of the script comparisons and not bit for bit.
    EXPECT_TRUE(rt::Comparison::Equal(value, c.value)) << c.expr << ": " << value.dump();
  }
}

}  // namespace
}  // namespace drivertest
