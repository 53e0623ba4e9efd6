/*
 * Runs physics for a known number of steps and compares bodies with values worked out by hand,
 * then checks ray and point queries against placed volumes. The body tests change a Rigidbody, its
 * transform or the time scale between steps and read back position and velocity. The query tests
 * ask right after placing, moving or deactivating a volume, without stepping in between, so
 * queries must see the current state.
 */
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace rt::test {
namespace {

class BodyTest : public PhysicsTest {};

TEST_F(BodyTest, FallingBodyMatchesSemiImplicitEulerAndTheAnalyticFall) {
  GameObject* go = CreateObject("ball");
  go->transform().SetPosition({0, 100, 87});
  auto* body = go->AddComponent<Rigidbody>();
  const float dt = Time::fixedDeltaTime, g = 9.81f;
  const int steps = 50;
  for (int i = 0; i < steps; ++i) StepFrame();
  // Semi-implicit Euler after n steps: y = y0 - g dt^2 n (n + 1) / 2.
  double expected = 100.0 - g * dt * dt * steps * (steps + 1) / 2.0;
  // With a step of 0.02 s, 50 steps drop the body by 9.81 * 0.0004 * 1275, about 5.003 units, to y
  // near 94.997.
  EXPECT_NEAR(go->transform().position().y, expected, 1e-3);
  EXPECT_NEAR(body->velocity.y, -g * dt * steps, 1e-4);
  // Within one step's worth of the exact fall y0 - g t^2 / 2.
  double t = dt * steps;
  // After one second the stepped body is about 0.098 below the exact fall, half of the allowed g *
  // t * dt of 0.196.
  EXPECT_NEAR(go->transform().position().y, 100.0 - g * t * t / 2, g * t * dt);
  EXPECT_FLOAT_EQ(go->transform().position().z, 87);
}

TEST_F(BodyTest, ForcesActForOneStepAndScriptsMayMoveTheBody) {
  GameObject* go = CreateObject("fireball");
  auto* body = go->AddComponent<Rigidbody>();
  body->useGravity = false;
  body->mass = 2;
  body->AddForce({0, -10, 0});  // 5 units/s^2 for one step
  StepFrame();
  EXPECT_NEAR(body->velocity.y, -5 * Time::fixedDeltaTime, 1e-6);
  StepFrame();
  EXPECT_NEAR(body->velocity.y, -5 * Time::fixedDeltaTime, 1e-6) << "the force was used up";
  // The body must go on from the position the script wrote and keep its velocity of -0.1, so the
  // next step ends at 50 - 0.1 * 0.02 = 49.998.
  go->transform().SetPosition({3, 50, 87});
  StepFrame();
  EXPECT_NEAR(go->transform().position().y, 50 - 5 * 0.02 * 0.02, 1e-4);
  EXPECT_FLOAT_EQ(go->transform().position().x, 3);
}

TEST_F(BodyTest, TimeScaleZeroFreezesBodies) {
  GameObject* go = CreateObject("ball");
  go->AddComponent<Rigidbody>();
  Time::timeScale = 0;
  for (int i = 0; i < 30; ++i) app.Step();
  EXPECT_EQ(go->transform().position().y, 0);
  // Deactivated before the scale returns to 1, so no frame runs with the body active and time
  // moving.
  go->SetActive(false);
  Time::timeScale = 1;
  for (int i = 0; i < 30; ++i) app.Step();
  EXPECT_EQ(go->transform().position().y, 0) << "an inactive body does not fall";
}

class QueryTest : public PhysicsTest {};

TEST_F(QueryTest, RaycastHitsTheNearestVolumeAndMissesBesideIt) {
  GameObject* jet = Circle("jet", {0, 0}, 0.5f);
  GameObject* nearBox = Box("near", {5, 0}, {1, 2});
  Circle("far", {9, 0}, 1);
  // The direction has length 2, yet the distance comes back in world units: the box's left side is
  // at 5 - 0.5 = 4.5.
  RaycastHit2D hit = Raycast2D({0, 0}, {2, 0});
  ASSERT_TRUE(hit) << "rays start inside the shooter's own volume and see past it";
  EXPECT_EQ(&hit.collider->gameObject(), nearBox);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4);
  EXPECT_NEAR(hit.point.x, 4.5f, 1e-4);
  EXPECT_NEAR(hit.normal.x, -1, 1e-4);
  EXPECT_FALSE(Raycast2D({0, 0}, {1, 0}, 4.4f)) << "short of the box";
  EXPECT_FALSE(Raycast2D({0, 3}, {1, 0})) << "passes above everything";
  EXPECT_FALSE(Raycast2D({0, 0}, {0, 0})) << "no direction";
  // A filter that returns false makes the ray pass through that volume and go on to the next one.
  hit = Raycast2D({0, 0}, {1, 0}, 100, [](const Collider& c) { return c.gameObject().name() != "near"; });
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject().name(), "far") << "filtered out the nearer box";
  nearBox->SetActive(false);
  hit = Raycast2D({0, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject().name(), "far");
  // The far circle's near side is at 9 - 1 = 8.
  EXPECT_NEAR(hit.distance, 8, 1e-4);
  (void)jet;
}

TEST_F(QueryTest, PointQueryPicksTheVolumeUnderThePoint) {
  GameObject* back = Box("back", {0, 0}, {4, 4});
  GameObject* button = Circle("button", {1, 1}, 0.5f);
  EXPECT_EQ(&OverlapPoint({1, 1})->gameObject(), button) << "the later object lies on top";
  EXPECT_EQ(&OverlapPoint({-1, -1})->gameObject(), back);
  EXPECT_EQ(OverlapPoint({3, 3}), nullptr);
  // Depth outranks creation order: the older box now wins over the circle that beat it above.
  back->transform().SetPosition({0, 0, 80});  // nearer the camera
  EXPECT_EQ(&OverlapPoint({1, 1})->gameObject(), back);
  std::vector<Collider*> all;
  // Unlike OverlapPoint, this collects the covered volume as well as the one on top.
  physics().OverlapPointAll({1, 1}, all);
  EXPECT_EQ(all.size(), 2u);
}

}  // namespace
}  // namespace rt::test
