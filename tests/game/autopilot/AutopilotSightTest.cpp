// What the autopilot sees: bodies by tag with their volumes as boxes, and
// velocities estimated from one look to the next, matched to the same object
// however many bodies are in the air and whatever happened to its components.
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/App.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "game/autopilot/AutopilotSight.h"
#include "game/core/Constants.h"
#include "tests/support/TestApp.h"

namespace skybolt::test {
namespace {

class AutopilotSightTest : public ::testing::Test {
 protected:
  rt::GameObject* Coin(float x) {
    rt::GameObject* coin = rt::CreateObject("coin");
    coin->SetTag(Constants::coinTag);
    coin->transform().SetPosition({x, 0, 87});
    coin->AddComponent<rt::CircleCollider>()->radius = 0.25f;
    return coin;
  }
  static void Move(rt::GameObject* object, float dx) {
    object->transform().SetPosition(object->transform().position() + rt::Vec3{dx, 0, 0});
  }
  // The goodies' velocities along x, in the order seen.
  std::vector<float> LookX() {
    sight.Look(0.5f, -10);
    std::vector<float> v;
    for (const SeenBody& body : sight.Goodies()) v.push_back(body.velocity.x);
    return v;
  }

  rt::App app{skytest::BareAppOptions()};
  AutopilotSight sight;
};

// Each look blends the new measurement half and half with the estimate.
TEST_F(AutopilotSightTest, VelocitiesFollowEachBodyAcrossLooksUntilForgotten) {
  rt::GameObject* coin = Coin(0);
  EXPECT_EQ(LookX(), std::vector<float>{0}) << "first seen: no velocity yet";
  Move(coin, 1);
  EXPECT_EQ(LookX(), std::vector<float>{1});
  Move(coin, 1);
  EXPECT_EQ(LookX(), std::vector<float>{1.5f});
  sight.Forget();
  Move(coin, 1);
  EXPECT_EQ(LookX(), std::vector<float>{0});
}

TEST_F(AutopilotSightTest, ANewObjectStartsStillAndAGoneOneIsDropped) {
  rt::GameObject* first = Coin(0);
  LookX();
  rt::Destroy(first);
  app.Step();  // the slot is free: the next object may reuse it
  rt::GameObject* second = Coin(0);
  Move(second, 1);
  EXPECT_EQ(LookX(), std::vector<float>{0});
  Move(second, 1);
  EXPECT_EQ(LookX(), std::vector<float>{1});
}

// More bodies than the tables first hold: every track survives their growth,
// also the ones found before it in the same look.
TEST_F(AutopilotSightTest, ACrowdKeepsEveryTrackWhileTheTablesGrow) {
  std::vector<rt::GameObject*> coins(1500);
  for (size_t i = 0; i < coins.size(); ++i) coins[i] = Coin(static_cast<float>(i));
  LookX();
  for (rt::GameObject* coin : coins) Move(coin, 1);
  EXPECT_EQ(LookX(), std::vector<float>(coins.size(), 1));
  for (rt::GameObject* coin : coins) Move(coin, 1);
  EXPECT_EQ(LookX(), std::vector<float>(coins.size(), 1.5f));
}

// The volume is read again once the components change: a swapped collider
// gives the new box, a disabled one hides the body.
TEST_F(AutopilotSightTest, AChangedVolumeIsSeenAtOnce) {
  rt::GameObject* coin = Coin(0);
  sight.Look(0.5f, -10);
  ASSERT_EQ(sight.Goodies().size(), 1u);
  EXPECT_EQ(sight.Goodies()[0].half, (rt::Vec2{0.25f, 0.25f}));

  rt::Destroy(*coin->GetComponent<rt::Collider>());
  coin->AddComponent<rt::BoxCollider>()->size = {2, 1, 1};
  app.Step();
  sight.Look(0.5f, -10);
  ASSERT_EQ(sight.Goodies().size(), 1u);
  EXPECT_EQ(sight.Goodies()[0].half, (rt::Vec2{1, 0.5f}));

  coin->GetComponent<rt::Collider>()->SetEnabled(false);
  sight.Look(0.5f, -10);
  EXPECT_TRUE(sight.Goodies().empty());
}

}  // namespace
}  // namespace skybolt::test
