/*
 * Checks how a rotation is read from JSON and written back. Three numbers are taken as Euler
 * degrees and four as a quaternion, while other shapes have to fail with a reason. Both tests call
 * the codec directly, so no App or world is needed.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/data/Fields.h"

namespace {

// The context lives only in this call, so its message is copied out for callers that pass a
// string. The default null skips that.
bool ReadRotation(const char* text, rt::Quat& q, std::string* error = nullptr) {
  rt::BindContext ctx;
  bool ok = rt::FieldCodec<rt::Quat>::Read(rt::Json::parse(text), q, ctx);
  if (error) *error = ctx.error;
  return ok;
}

TEST(RotationField, EulerDegreesOrAQuaternionAndAnExactReadBack) {
  rt::Quat q;
  ASSERT_TRUE(ReadRotation("[0, 0, 90]", q));
  EXPECT_NEAR(q.EulerAngles().z, 90, 1e-3);
  // The length is 2, so dividing by it gives (0, 0, 0, 1), the identity.
  ASSERT_TRUE(ReadRotation("[0, 0, 0, 2]", q));
  EXPECT_EQ(q, rt::Quat::Identity()) << "a quaternion is normalised";

  rt::Quat turned = rt::Quat::Euler(10, 20, 30), back;
  rt::BindContext ctx;
  // The comparison below has no tolerance, so the written form has to keep the components exactly.
  // Small rounding from a detour through angles would fail it.
  ASSERT_TRUE(rt::FieldCodec<rt::Quat>::Read(rt::FieldCodec<rt::Quat>::Write(turned), back, ctx));
  EXPECT_EQ(back, turned);
}

TEST(RotationField, BrokenRotationsSayWhatWasExpected) {
  // Covers too few numbers, too many, no array at all, a quaternion of length zero that cannot be
  // normalised, and a string among the angles.
  struct Case {
    const char* data;
    const char* reason;
  } cases[] = {{"[1, 2]", "expected Euler degrees"},
               {"[0, 0, 0, 0, 1]", "expected Euler degrees"},
               {"\"up\"", "expected Euler degrees"},
               {"[0, 0, 0, 0]", "non-zero"},
               {"[0, \"z\", 0]", "expected a number"}};
  for (const Case& c : cases) {
    rt::Quat q = rt::Quat::Euler(0, 0, 45);
    std::string error;
    EXPECT_FALSE(ReadRotation(c.data, q, &error)) << c.data;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.data << " -> " << error;
  }
}

}  // namespace
