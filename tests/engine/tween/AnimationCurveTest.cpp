/*
 * Feeds small curves, built from JSON text or in code, to the curve type and compares sampled
 * values with numbers worked out by hand. Most cases go through FromData, which reads the text
 * with the curve's field codec and hands back the curve together with the error and the place the
 * read stopped. The last test writes a curve back to JSON and then walks a table of malformed
 * inputs.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/tween/AnimationCurve.h"

namespace {

// Returns the curve even when the read fails, so a caller that passes no `error` learns of a
// failure only through wrong values. The context starts at "/curve", the prefix of each expected
// pointer.
rt::AnimationCurve FromData(const char* text, std::string* error = nullptr, std::string* pointer = nullptr) {
  rt::BindContext ctx;
  ctx.pointer = "/curve";
  rt::AnimationCurve curve;
  bool ok = rt::FieldCodec<rt::AnimationCurve>::Read(rt::Json::parse(text), curve, ctx);
  if (error) *error = ok ? "" : ctx.error;
  if (pointer) *pointer = ctx.pointer;
  return curve;
}

TEST(AnimationCurveTest, BareKeysAreStraightBetweenThemAndHoldOutside) {
  // A shake strength that rises to its peak halfway and dies away.
  rt::AnimationCurve curve = FromData("[[0, 0], [0.5, 1], [1, 0]]");
  struct Case {
    float t, expected;
  } cases[] = {{-1, 0}, {0, 0}, {0.25f, 0.5f}, {0.5f, 1}, {0.75f, 0.5f}, {0.9f, 0.2f}, {1, 0}, {3, 0}};
  for (const Case& c : cases) EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-5f) << "t = " << c.t;
}

TEST(AnimationCurveTest, TangentsShapeTheSegment) {
  rt::AnimationCurve ease = rt::AnimationCurve::EaseInOut(0, 0, 2, 1);
  EXPECT_FLOAT_EQ(ease.Evaluate(1), 0.5f);
  // A quarter of the way gives 3 * 0.0625 - 2 * 0.015625 = 0.15625, where a straight line would
  // give 0.25.
  EXPECT_NEAR(ease.Evaluate(0.5f), 0.15625f, 1e-5f) << "smoothstep at a quarter of the way";
  EXPECT_LT(ease.Evaluate(0.02f), 0.001f) << "starts at rest";

  rt::AnimationCurve linear = rt::AnimationCurve::Linear(1, 2, 3, 6);
  // The slope is (6 - 2) / (3 - 1) = 2, so 1.5 past the first key gives 2 + 3 = 5.
  EXPECT_FLOAT_EQ(linear.Evaluate(2.5f), 5);
  EXPECT_FLOAT_EQ(rt::AnimationCurve::Constant(0, 1, 0.7f).Evaluate(0.3f), 0.7f);

  // Tangents from data: a steep start that overshoots a straight line.
  rt::AnimationCurve steep = FromData(R"([{"time": 0, "value": 0, "inTangent": 0, "outTangent": 4},
                                          {"time": 1, "value": 1}])");
  // A straight line would be at 0.25 here.
  EXPECT_GT(steep.Evaluate(0.25f), 0.5f);
  EXPECT_FLOAT_EQ(steep.Evaluate(1), 1);
}

TEST(AnimationCurveTest, KeysInAnyOrderSingleKeysAndEmptyCurves) {
  EXPECT_NEAR(FromData("[[1, 10], [0, 0]]").Evaluate(0.5f), 5, 1e-5f) << "keys are sorted by time";
  EXPECT_FLOAT_EQ(FromData("[[0.3, 2]]").Evaluate(0.9f), 2);
  EXPECT_FLOAT_EQ(FromData("[]").Evaluate(0.5f), 0);
  // Two keys at one time make a step, not a division by zero.
  rt::AnimationCurve step = FromData("[[0, 0], [0.5, 0], [0.5, 1], [1, 1]]");
  EXPECT_FLOAT_EQ(step.Evaluate(0.25f), 0);
  EXPECT_FLOAT_EQ(step.Evaluate(0.75f), 1);

  rt::AnimationCurve added;
  added.AddKey({1, 1, 1, 1});
  // The returned index is the key's place in time order: time 0 goes in front of the key at time 1
  // although it was added later.
  EXPECT_EQ(added.AddKey({0, 0, 1, 1}), 0);
  EXPECT_NEAR(added.Evaluate(0.5f), 0.5f, 1e-5f);
}

TEST(AnimationCurveTest, DataRoundTripsAndBrokenKeysSayWhere) {
  // Mixes two-number keys with one that carries its own tangents, so both forms must survive the
  // round trip.
  rt::AnimationCurve curve = FromData("[[0, 0], [0.5, 1, 0, 0], [1, 0]]");
  rt::BindContext ctx;
  rt::AnimationCurve again;
  ASSERT_TRUE(
      rt::FieldCodec<rt::AnimationCurve>::Read(rt::FieldCodec<rt::AnimationCurve>::Write(curve), again, ctx));
  EXPECT_EQ(again, curve);

  struct Case {
    const char* data;
    const char* pointer;
    const char* reason;
  } cases[] = {
      {"{\"keys\": []}", "/curve", "expected an array of curve keys"},
      {"[[0, 0], [1]]", "/curve/1", "expected a key [time, value]"},
      {"[[0, 0], [1, 2, 3]]", "/curve/1", "expected a key [time, value]"},
      {"[[0, \"high\"]]", "/curve/0", "expected a number"},
      {"[{\"time\": 0, \"valu\": 1}]", "/curve/0", "unknown key field \"valu\""},
      {"[{\"time\": 0}]", "/curve/0", "needs \"time\" and \"value\""},
      {"[{\"time\": 0, \"value\": 1, \"inTangent\": 2}]", "/curve/0", "both"},
      {"[7]", "/curve/0", "expected a key"},
  };
  for (const Case& c : cases) {
    std::string error, pointer;
    FromData(c.data, &error, &pointer);
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.data << " -> " << error;
    // The pointer must match exactly and stops at the key: a bad value inside key 0 is still
    // reported as "/curve/0".
    EXPECT_EQ(pointer, c.pointer) << c.data;
  }
}

}  // namespace
