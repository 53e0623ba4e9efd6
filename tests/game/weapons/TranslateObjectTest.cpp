// The vertical mover and the group parent.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "game/effects/ParentStoreChildCount.h"
#include "game/weapons/TranslateObject.h"
#include "tests/game/core/GameCoreFixture.h"

namespace skybolt::test {
namespace {

// Tries out a mover, which travels along its own up axis at one class-wide speed and can remove
// itself past an end point, and a group parent, which goes once its last child has left. The tests
// call StartApp before making objects, and looped cases call it again so that each begins in a new
// app. Removal shows only after a frame step, so those checks run Frames(1) first and then read an
// rt::Ref.
class TranslateObjectTest : public GameCoreFixture {
 protected:
  // Starts the mover at y 10, so end points 9 and 11 lie just below and above it. The fields are
  // written by name before the first frame runs Start.
  TranslateObject* MakeMover(const char* type, float zRotation = 0, float endPoint = 0) {
    auto* mover = Make<TranslateObject>("mover");
    EXPECT_EQ(rt::WriteField(*mover, "translateType", type), "");
    EXPECT_EQ(rt::WriteField(*mover, "endPoint", endPoint), "");
    mover->transform().SetPosition({0, 10, 87});
    mover->transform().SetLocalEulerAngles({0, 0, zRotation});
    return mover;
  }
};

TEST_F(TranslateObjectTest, StandsStillUntilTheSharedSpeedIsSet) {
  StartApp();
  auto* mover = MakeMover("UP");
  Frames(10);
  EXPECT_EQ(mover->transform().position().y, 10);
}

TEST_F(TranslateObjectTest, TravelsAlongItsOwnAxisOnScaledTime) {
  struct Case {
    const char* type;
    float zRotation;
    float timeScale;
    rt::Vec2 expected;  // after one second of real time
  };
  // Turning the up axis by 30 degrees gives (-0.5, 0.866); at speed 8 for one second that is (-4,
  // 6.9282). At half time scale UP covers 4 units, from 10 to 14.
  const Case cases[] = {
      {"UP", 0, 1, {0, 18}},
      {"DOWN", 0, 1, {0, 2}},
      {"UP", 30, 1, {-4, 10 + 6.9282f}},  // a tilted bullet of a volley fans out
      {"UP", 0, 0.5f, {0, 14}},
      {"DOWN", 0, 0, {0, 10}},  // pause
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.zRotation) + " x" +
                 std::to_string(c.timeScale));
    StartApp();
    // Has to follow StartApp: a new app begins with the shared speed at zero, as the test above
    // shows.
    TranslateObject::translationSpeed = 8;
    auto* mover = MakeMover(c.type, c.zRotation);
    rt::Time::timeScale = c.timeScale;
    Frames(1);  // Start
    rt::Vec3 start = mover->transform().position();
    Seconds(1);
    rt::Vec3 moved = mover->transform().position() - start;
    EXPECT_NEAR(moved.x, c.expected.x, 1e-3);
    EXPECT_NEAR(moved.y, c.expected.y - 10, 1e-3);
  }
}

TEST_F(TranslateObjectTest, EndPointChecksDestroyOnlyBeyondTheEnd) {
  struct Case {
    bool upward;
    float endPoint;
    bool destroyed;
  };
  // The mover stands at 10: the upward check removes it when 10 is above the end (9, not 11), the
  // downward check when 10 is below it (11, not 9).
  const Case cases[] = {{true, 9, true}, {true, 11, false}, {false, 11, true}, {false, 9, false}};
  for (const Case& c : cases) {
    StartApp();
    rt::Ref<TranslateObject> mover = MakeMover("UP", 0, c.endPoint);
    c.upward ? mover->UpwardTranslationCompleted() : mover->DownwardTranslationCompleted();
    Frames(1);
    EXPECT_EQ(!mover, c.destroyed) << c.upward << " " << c.endPoint;
  }
}

class ParentStoreChildCountTest : public GameCoreFixture {
 protected:
  // A group parent with `children` children, past its Start.
  ParentStoreChildCount* MakeGroup(int children) {
    auto* group = Make<ParentStoreChildCount>("volley");
    for (int i = 0; i < children; ++i)
      rt::World::Current().CreateObject("bullet_" + std::to_string(i + 1), &group->transform());
    Frames(1);
    return group;
  }
  rt::GameObject* Child(ParentStoreChildCount* group, int i) {
    return &group->transform().GetChild(i)->gameObject();
  }
};

TEST_F(ParentStoreChildCountTest, CountsItsChildrenAtStart) {
  StartApp();
  EXPECT_EQ(MakeGroup(5)->GetCountValue(), 5);
}

TEST_F(ParentStoreChildCountTest, TheParentGoesWithItsLastChild) {
  // Children that leave and ask the parent as they go, frame after frame or
  // several in one frame; the parent must go exactly with the last one.
  struct Case {
    const char* what;
    int children;
    std::vector<int> leavingPerFrame;
  };
  const Case cases[] = {
      {"a group of one", 1, {1}},
      {"one by one", 3, {1, 1, 1}},
      {"the last two in one frame", 3, {1, 2}},
      {"all at once", 4, {4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartApp();
    rt::Ref<ParentStoreChildCount> group = MakeGroup(c.children);
    int left = c.children;
    for (int leaving : c.leavingPerFrame) {
      EXPECT_TRUE(group) << "gone too early";
      if (!group) break;
      for (int i = 0; i < leaving; ++i) {
        // A destroyed child keeps its place in the list until the frame step, so i walks on to the
        // next one. For 3 children leaving as {1, 2}, the second round takes indexes 0 and 1, and
        // only its second request may remove the parent.
        rt::GameObject* child = Child(group.Get(), i);
        rt::Destroy(*child);
        group->DestroyTheParent();
      }
      left -= leaving;
      Frames(1);
    }
    EXPECT_EQ(left, 0);
    EXPECT_FALSE(group) << "the empty parent stays behind";
  }
}

TEST_F(ParentStoreChildCountTest, ACheckWithChildrenLeftKeepsTheParent) {
  StartApp();
  rt::Ref<ParentStoreChildCount> group = MakeGroup(3);
  group->DestroyTheParent();
  Frames(1);
  EXPECT_TRUE(group);
  EXPECT_EQ(group->GetCountValue(), 3);
}

TEST_F(ParentStoreChildCountTest, PlacesTheGroupWhenCreatedIfAsked) {
  StartApp();
  // Held in construction so that the position fields are set before FinishConstruction places the
  // group. No frame is stepped, and z is expected at 87 although only x and y are given.
  rt::GameObject* go = rt::World::Current().CreateObject("laser", nullptr, /*constructing=*/true);
  auto* group = go->AddComponent<ParentStoreChildCount>();
  group->setTransform = true;
  group->xPosition = -77;
  group->yPosition = 27;
  rt::World::Current().FinishConstruction(*go);
  EXPECT_EQ(go->transform().position(), (rt::Vec3{-77, 27, 87}));
}

}  // namespace
}  // namespace skybolt::test
