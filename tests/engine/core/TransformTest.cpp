/*
 * Checks world poses computed from chains of local poses, along with reparenting, translation and
 * Euler conversion. World position and rotation are cached, so the chain tests change one link at
 * a time, read the result after each change, and go on from that state. A change that failed to
 * reach the links below it would show as a stale value. The remaining tests compare conversions
 * with values worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CoreTestSupport.h"

using namespace coretest;

namespace {
void ExpectNear(rt::Vec3 a, rt::Vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3) << what;
  EXPECT_NEAR(a.z, b.z, 1e-3) << what;
}

// Same rotation: q and -q are one rotation.
void ExpectSameRotation(rt::Quat a, rt::Quat b, const std::string& what) {
  // For unit quaternions the dot product is 1 or -1 when the rotations are equal, hence the
  // absolute value.
  float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-6) << what;
}

class Transforms : public ::testing::Test {
 protected:
  rt::App app{TestOptions()};
  rt::Transform& Make(const char* name, rt::Transform* parent = nullptr) {
    return rt::World::Current().CreateObject(name, parent)->transform();
  }
};

// Two roots, and a child and a grandchild under the first.
class TransformChain : public Transforms {
 protected:
  // Members are initialised in declaration order, so a parent has to be declared before its child.
  // The app in the base class exists before them all.
  rt::Transform& a = Make("a");
  rt::Transform& b = Make("b");
  rt::Transform& child = Make("child", &a);
  rt::Transform& grandchild = Make("grandchild", &child);
};
}  // namespace

TEST_F(TransformChain, CachedWorldPoseFollowsEveryMoveUpTheChain) {
  grandchild.SetLocalPosition({1, 0, 0});
  struct Step {
    const char* what;
    std::function<void()> act;
    rt::Vec3 expected;
  };
  // The steps build on each other, so their order matters. Moving the child to b without keeping
  // the pose leaves its local position at the origin, which brings the grandchild back to (1, 0,
  // 0).
  const Step steps[] = {
      {"initial", [] {}, {1, 0, 0}},
      {"parent of parent moves",
       [&] {
         a.SetLocalPosition({10, 0, 0});
       },
       {11, 0, 0}},
      {"read only the parent, then move the top again",
       [&] {
         (void)child.position();
         // The last read stopped at the middle link, and the grandchild must still follow the top:
         // 20 + 1 = 21.
         a.SetLocalPosition({20, 0, 0});
       },
       {21, 0, 0}},
      {"moved to another parent without keeping the pose", [&] { child.SetParent(&b, false); }, {1, 0, 0}},
      {"the new parent moves",
       [&] {
         b.SetLocalPosition({0, 5, 0});
       },
       {1, 5, 0}},
      {"the old parent moving no longer matters",
       [&] {
         a.SetLocalPosition({-50, 0, 0});
       },
       {1, 5, 0}},
      {"the new parent turns",
       [&] {
         // A quarter turn about z takes the offset (1, 0, 0) to (0, 1, 0), and b's own position
         // adds 5 to y.
         b.SetLocalEulerAngles({0, 0, 90});
       },
       {0, 6, 0}},
      {"and scales",
       [&] {
         // The scale doubles the turned offset to (0, 2, 0) but not b's own position, so y is 5 +
         // 2 = 7.
         b.SetLocalScale({2, 2, 2});
       },
       {0, 7, 0}},
  };
  for (const Step& s : steps) {
    s.act();
    ExpectNear(grandchild.position(), s.expected, s.what);
  }
}

// The world rotation is kept between calls; it must be exactly the product of
// the local rotations up the chain after any turn or move in the tree.
TEST_F(TransformChain, CachedWorldRotationFollowsEveryTurnUpTheChain) {
  grandchild.SetLocalEulerAngles({0, 0, 10});
  // Multiplies from the leaf upwards, as in a * (child * grandchild). The grouping matters because
  // float products are not associative and the results are compared exactly.
  auto chain = [](const rt::Transform& t) {
    rt::Quat q = t.localRotation();
    for (rt::Transform* p = t.parent(); p; p = p->parent()) q = p->localRotation() * q;
    return q;
  };
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"initial", [] {}},
      {"the top turns",
       [&] {
         a.SetLocalEulerAngles({0, 0, 30});
       }},
      {"the middle turns after being read",
       [&] {
         (void)child.rotation(), child.SetLocalEulerAngles({0, 0, 45});
       }},
      {"the top turns again",
       [&] {
         a.SetLocalEulerAngles({0, 0, -60});
       }},
      {"moved to another parent, keeping the pose", [&] { child.SetParent(&b); }},
      {"the new parent turns",
       [&] {
         b.SetLocalEulerAngles({0, 0, 90});
       }},
      {"the old parent turning no longer matters",
       [&] {
         a.SetLocalEulerAngles({0, 0, 5});
       }},
      {"moved without keeping the pose", [&] { child.SetParent(&a, false); }},
      {"taken out to the root", [&] { grandchild.SetParent(nullptr, false); }},
  };
  for (const auto& [what, act] : steps) {
    act();
    // Both links are read after every step, so the next change always meets filled caches.
    for (const rt::Transform* t : {&child, &grandchild}) {
      const rt::Quat got = t->rotation(), want = chain(*t);
      // Plain equality instead of a tolerance, so even a rounding difference from the product
      // counts as a failure.
      EXPECT_TRUE(got.x == want.x && got.y == want.y && got.z == want.z && got.w == want.w)
          << what << ": " << t->gameObject().name();
    }
  }
}

TEST_F(Transforms, ReparentingKeepsTheWorldPoseUnderRotationAndScale) {
  rt::Transform& parent = Make("parent");
  parent.SetLocalPosition({2, -1, 0});
  parent.SetLocalEulerAngles({0, 0, 90});
  parent.SetLocalScale({2, 2, 2});
  rt::Transform& t = Make("t");
  t.SetLocalPosition({3, 4, 5});
  t.SetLocalEulerAngles({0, 0, 30});
  t.SetLocalScale({1, 3, 1});
  // Keeping the world pose means rewriting the local one: the offset (1, 5, 5) from the parent,
  // turned back by 90 degrees and halved, becomes (2.5, -0.5, 2.5), and the scale (1, 3, 1)
  // becomes (0.5, 1.5, 0.5).
  t.SetParent(&parent);
  ExpectNear(t.position(), {3, 4, 5}, "position");
  ExpectNear(t.eulerAngles(), {0, 0, 30}, "rotation");
  ExpectNear(t.lossyScale(), {1, 3, 1}, "scale");
  // 30 - 90 = -60, which reads back as 300.
  ExpectNear(t.localEulerAngles(), {0, 0, 300}, "local rotation is relative to the parent");
  t.SetParent(nullptr);
  ExpectNear(t.position(), {3, 4, 5}, "position back at the root");
  ExpectNear(t.localScale(), {1, 3, 1}, "scale back at the root");
}

TEST_F(Transforms, TranslateMovesWorldDistancesAlongOwnOrWorldAxes) {
  rt::Transform& group = Make("group");
  group.SetLocalScale({2, 2, 1});
  group.SetLocalEulerAngles({0, 0, 90});
  rt::Transform& shot = Make("shot", &group);
  // Sets the world position, so the checks below can ignore the group's scale and turn.
  shot.SetPosition({0, 0, 87});
  shot.Translate({0, 1, 0});  // its own up is the group's, world -x
  ExpectNear(shot.position(), {-1, 0, 87}, "self: one world unit along the turned axis, whatever the scale");
  // World space ignores the group's turn, so y grows by 1 and x stays at -1.
  shot.Translate({0, 1, 0}, rt::Space::World);
  ExpectNear(shot.position(), {-1, 1, 87}, "world axes");
}

TEST(Euler, RoundTrips) {
  // A single z turn reads back as itself, wrapped into [0, 360).
  for (float z : {-720.f, -270.f, -90.f, -0.5f, 0.f, 1.f, 45.f, 90.f, 135.f, 179.9f, 180.f, 181.f, 270.f,
                  359.9f, 360.f, 725.f}) {
    rt::Vec3 e = rt::Quat::Euler(0, 0, z).EulerAngles();
    // The inner fmod keeps the sign of z, so 360 is added and the remainder taken again: -90
    // becomes 270, and 725 becomes 5.
    float wrapped = std::fmod(std::fmod(z, 360.f) + 360.f, 360.f);
    EXPECT_NEAR(e.z, wrapped, 1e-3) << z;
    EXPECT_NEAR(e.x, 0, 1e-3) << z;
    EXPECT_NEAR(e.y, 0, 1e-3) << z;
  }
  // Any angles read back as the same rotation, near the x = +-90 pole too.
  const rt::Vec3 angles[] = {{10, 20, 30}, {-45, 120, 200},  {89, 0, 30},  {89.5f, 10, 30}, {89.99f, 10, 30},
                             {90, 0, 30},  {-89.5f, 40, 60}, {-90, 15, 0}, {170, 80, -100}};
  for (rt::Vec3 a : angles) {
    rt::Quat q = rt::Quat::Euler(a);
    // The rotations are compared rather than the angles, since different triples can describe one
    // rotation. At x = 90 or -90 the y and z turns share an axis, and only their combination is
    // determined.
    ExpectSameRotation(
        rt::Quat::Euler(q.EulerAngles()), q,
        "(" + std::to_string(a.x) + ", " + std::to_string(a.y) + ", " + std::to_string(a.z) + ")");
  }
}
