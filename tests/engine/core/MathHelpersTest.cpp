/*
 * Compares scalar, quaternion, random and formatting helpers with values worked out by hand,
 * without starting an App. Float results get a tolerance where rounding may enter. The random
 * stream is the one piece of state carried between calls, so its test seeds it before drawing.
 */
#include <gtest/gtest.h>

#include "engine/core/MathFormat.h"
#include "engine/core/Random.h"

TEST(MathHelpers, RepeatPingPongAndMoveTowards) {
  struct Case {
    float t, length, repeat, pingPong;
  };
  // Repeat wraps and PingPong folds: for length 2, t = 2.5 wraps to 0.5 but folds back to 4 - 2.5
  // = 1.5. A zero length must give 0, not NaN.
  const Case cases[] = {{0, 2, 0, 0}, {1.5f, 2, 1.5f, 1.5f},  {2.5f, 2, 0.5f, 1.5f},
                        {4, 2, 0, 0}, {-0.5f, 2, 1.5f, 0.5f}, {3, 0, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_NEAR(rt::Repeat(c.t, c.length), c.repeat, 1e-5) << c.t;
    EXPECT_NEAR(rt::PingPong(c.t, c.length), c.pingPong, 1e-5) << c.t;
  }
  EXPECT_EQ(rt::MoveTowards(0.0f, 1.0f, 0.25f), 0.25f);
  // 0.9 + 0.25 would pass the target, so the result stops at exactly 1.
  EXPECT_EQ(rt::MoveTowards(0.9f, 1.0f, 0.25f), 1.0f);
  EXPECT_EQ(rt::MoveTowards(0.0f, -1.0f, 0.25f), -0.25f);
}

TEST(MathHelpers, QuaternionBlendsTakeTheShortWayAndStayUnit) {
  rt::Quat a = rt::Quat::Euler(0, 0, 10), b = rt::Quat::Euler(0, 0, 350);
  for (auto blend : {&rt::Quat::Lerp, &rt::Quat::Slerp}) {
    rt::Quat mid = blend(a, b, 0.5f);
    EXPECT_NEAR(mid.EulerAngles().z, 0, 1e-3) << "through 0, not through 180";
    EXPECT_NEAR(rt::Dot(mid, mid), 1, 1e-5);
    // The ends are compared by angle because q and -q are the same rotation.
    EXPECT_NEAR(rt::Angle(blend(a, b, 0), a), 0, 1e-2);
    EXPECT_NEAR(rt::Angle(blend(a, b, 1), b), 0, 1e-2);
  }
  EXPECT_NEAR(rt::Angle(rt::Quat::Euler(0, 0, 30), rt::Quat::Euler(0, 0, 90)), 60, 1e-2);
}

TEST(MathHelpers, RandomPointsStayInsideAndReplayWithTheSeed) {
  rt::Random::InitState(7);
  std::vector<rt::Vec3> first;
  for (int i = 0; i < 200; ++i) {
    rt::Vec3 p = rt::Random::InsideUnitSphere();
    EXPECT_LE(p.LengthSquared(), 1.0f);
    first.push_back(p);
    EXPECT_LE(rt::Random::Visual().InsideUnitCircle().LengthSquared(), 1.0f);
  }
  rt::Random::InitState(7);
  for (const rt::Vec3& p : first)
    EXPECT_EQ(rt::Random::InsideUnitSphere(), p) << "visual draws do not disturb it";
}

TEST(MathHelpers, VectorsPrintInOneForm) {
  EXPECT_EQ(fmt::format("{}", rt::Vec3{1, 2.5f, 87}), "(1.0, 2.5, 87.0)");
  EXPECT_EQ(fmt::format("{}", rt::Vec2{-0.5f, 3}), "(-0.5, 3.0)");
}
