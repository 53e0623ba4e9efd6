#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

namespace rt::test {
namespace {

using Log = std::vector<std::string>;

// A mover walks past a fixed target; each row is the mover's x before a step and
// what both sides hear in that step.
struct Row {
  float x;
  Log expected;
};

class ContactSequenceTest : public PhysicsTest {};

TEST_F(ContactSequenceTest, EnterStayExitOverSeveralSteps) {
  GameObject* target = Circle("t", {0, 0}, 0.5f);
  GameObject* mover = Circle("m", {-3, 0}, 0.5f);
  (void)target;
  const Row rows[] = {
      {-3.0f, {}},
      {-1.0f, {"t+m", "m+t"}},  // the circles just touch: that counts
      {-0.5f, {"t=m", "m=t"}},
      {0.5f, {"t=m", "m=t"}},
      {1.5f, {"t-m", "m-t"}},
      {3.0f, {}},
      {0.0f, {"t+m", "m+t"}},  // a jump straight inside is a new enter
  };
  for (const Row& row : rows) {
    MoveTo(mover, {row.x, 0});
    StepFrame();
    EXPECT_EQ(TakeLog(), row.expected) << "mover at x=" << row.x;
  }
}

TEST_F(ContactSequenceTest, TwoBulletsReachingOneTargetInTheSameStepComeInCreationOrder) {
  GameObject* enemy = Circle("enemy", {0, 5}, 0.5f);
  GameObject* b1 = Circle("b1", {-0.2f, 0}, 0.1f);
  GameObject* b2 = Circle("b2", {0.2f, 0}, 0.1f);
  StepFrame();
  EXPECT_TRUE(TakeLog().empty());
  MoveTo(b1, {-0.2f, 5});
  MoveTo(b2, {0.2f, 5});
  StepFrame();
  // All pairs are found before any is delivered, so the first bullet's kill cannot
  // hide the second bullet's contact.
  EXPECT_EQ(TakeLog(), (Log{"enemy+b1", "b1+enemy", "enemy+b2", "b2+enemy"}));
  (void)enemy;
}

TEST_F(ContactSequenceTest, DestroyedObjectSendsAndReceivesTheRestOfItsFrame) {
  GameObject* enemy = Circle("enemy", {0, 0}, 0.5f);
  Circle("b1", {-0.2f, 0}, 0.1f);
  Circle("b2", {0.2f, 0}, 0.1f);
  // The enemy dies on its first hit, like a one-shot enemy.
  enemy->GetComponent<ContactLog>()->onEnter = [enemy](Collider&) { Destroy(enemy); };
  StepFrame();
  EXPECT_EQ(TakeLog(), (Log{"enemy+b1", "b1+enemy", "enemy+b2", "b2+enemy"}));
  StepFrame();
  // Gone at the end of that frame: no exit on either side.
  EXPECT_TRUE(TakeLog().empty());
  EXPECT_EQ(physics().ColliderCount(), 2u);
}

// Destroys its own object on its first stay; the object lives to the frame's end.
class DestroyOnStay : public Behaviour {
 public:
  int* stays = nullptr;  // outlives the object
  void OnTriggerStay(Collider&) override {
    ++*stays;
    Destroy(&gameObject());
  }
};

TEST_F(ContactSequenceTest, DestroyedObjectKeepsItsContactsInEveryStepOfItsLastFrame) {
  GameObject* a = Circle("a", {0, 0});
  Circle("b", {0.5f, 0});
  Circle("c", {-0.6f, 0});
  StepFrame();
  EXPECT_EQ(TakeLog(), (Log{"a+b", "b+a", "a+c", "c+a"}));
  int stays = 0;
  a->AddComponent<DestroyOnStay>()->stays = &stays;
  app.Step(3 * Time::fixedDeltaTime);  // one frame, three steps
  EXPECT_EQ(stays, 6) << "three steps, two partners, all within the frame of the destroy";
  EXPECT_EQ(TakeLog().size(), 12u);
  StepFrame();
  EXPECT_TRUE(TakeLog().empty()) << "no exit for the partners of a destroyed object";
}

TEST_F(ContactSequenceTest, DeactivationLeavesSilentlyAndReactivationEntersAgain) {
  GameObject* a = Circle("a", {0, 0});
  GameObject* b = Circle("b", {0.5f, 0});
  StepFrame();
  TakeLog();
  a->SetActive(false);
  StepFrame();
  EXPECT_TRUE(TakeLog().empty());
  a->SetActive(true);
  StepFrame();
  EXPECT_EQ(TakeLog(), (Log{"b+a", "a+b"})) << "reactivated, a registers after b";
  b->GetComponent<CircleCollider>()->SetEnabled(false);
  StepFrame();
  EXPECT_TRUE(TakeLog().empty()) << "a disabled volume leaves without exit too";
}

TEST_F(ContactSequenceTest, DeactivatedInsideAHandlerHearsNothingMoreThatStep) {
  GameObject* a = Circle("a", {0, 0});
  Circle("b", {0.2f, 0});
  Circle("c", {-0.2f, 0});
  a->GetComponent<ContactLog>()->onEnter = [a](Collider&) { a->SetActive(false); };
  StepFrame();
  // a hears its first contact and switches itself off; b, c still meet each other.
  EXPECT_EQ(TakeLog(), (Log{"a+b", "b+c", "c+b"}));
}

TEST_F(ContactSequenceTest, TimeScaleSetsHowManyStepsRun) {
  Circle("a", {0, 0});
  Circle("b", {0.5f, 0});
  struct Case {
    float scale;
    size_t entries;  // log lines over one second at 60 frames, two per step
  };
  for (Case c : {Case{1.0f, 100}, Case{0.0f, 0}, Case{1.2f, 120}, Case{0.5f, 50}}) {
    Time::timeScale = c.scale;
    TakeLog();
    uint64_t before = physics().StepCount();
    for (int i = 0; i < 60; ++i) app.Step();
    EXPECT_NEAR(double(physics().StepCount() - before), c.entries / 2.0, 1.0) << "scale " << c.scale;
    EXPECT_NEAR(double(TakeLog().size()), double(c.entries), 2.0) << "scale " << c.scale;
  }
}

TEST_F(ContactSequenceTest, RotatedBoxesUseTheirTurnedShape) {
  // A long thin bar: unturned it misses a circle above its end; turned 45 degrees it reaches it.
  GameObject* bar = Box("bar", {0, 0}, {4, 0.2f});
  Circle("dot", {1.4f, 1.4f}, 0.1f);
  StepFrame();
  EXPECT_TRUE(TakeLog().empty());
  bar->transform().SetEulerAngles({0, 0, 45});
  StepFrame();
  EXPECT_EQ(TakeLog(), (Log{"bar+dot", "dot+bar"}));
  // Two boxes whose corners overlap while square to each other, but not once one turns 45 degrees.
  Box("p", {10, 0}, {1, 1});
  GameObject* q = Box("q", {10.9f, 0.9f}, {1, 1});
  StepFrame();
  EXPECT_EQ(TakeLog(), (Log{"bar=dot", "dot=bar", "p+q", "q+p"}));
  q->transform().SetEulerAngles({0, 0, 45});
  StepFrame();
  EXPECT_EQ(TakeLog(), (Log{"bar=dot", "dot=bar", "p-q", "q-p"}));
}

TEST_F(ContactSequenceTest, VolumesFollowWorldScaleAndParents) {
  GameObject* parent = CreateObject("parent");
  parent->transform().SetLocalScale({3, 3, 1});
  parent->transform().SetPosition({5, 0, 87});
  GameObject* child = Circle("child", {0, 0}, 0.5f);
  child->transform().SetParent(&parent->transform(), false);
  child->transform().SetLocalPosition({0, 0, 0});
  Circle("probe", {6.2f, 0}, 0.1f);  // inside radius 1.5, outside 0.5
  StepFrame();
  EXPECT_EQ(TakeLog(), (Log{"child+probe", "probe+child"}));
}

TEST_F(ContactSequenceTest, ObjectsCreatedByAHandlerTakePartFromTheNextStep) {
  GameObject* a = Circle("a", {0, 0});
  Circle("b", {0.2f, 0});
  bool spawned = false;
  a->GetComponent<ContactLog>()->onEnter = [&](Collider&) {
    if (!spawned) Circle("spark", {0, 0});
    spawned = true;
  };
  StepFrame();
  EXPECT_EQ(TakeLog(), (Log{"a+b", "b+a"}));
  StepFrame();
  EXPECT_EQ(TakeLog(), (Log{"a=b", "b=a", "a+spark", "spark+a", "b+spark", "spark+b"}));
}

TEST_F(ContactSequenceTest, BehavioursAddedOrRemovedLaterAreToldOrLeftOut) {
  GameObject* a = Circle("a", {0, 0});
  Circle("b", {0.5f, 0});
  StepFrame();
  TakeLog();
  // Swap a's listener for a new one within one frame: same component count.
  std::vector<std::string> second;
  Destroy(*a->GetComponent<ContactLog>());
  app.Step(0);
  a->AddComponent<ContactLog>()->log = &second;
  StepFrame();
  EXPECT_EQ(TakeLog(), (Log{"b=a"}));
  EXPECT_EQ(second, (Log{"a=b"}));
  auto* disabled = a->AddComponent<ContactLog>();
  disabled->log = &second;
  disabled->SetEnabled(false);
  StepFrame();
  EXPECT_EQ(second, (Log{"a=b", "a=b"})) << "a disabled behaviour hears nothing";
}

TEST_F(ContactSequenceTest, AnObjectThatHeardNothingHearsAHandlerAddedToItAtOnce) {
  // a starts with no handler at all, so its side of a contact is passed over;
  // a handler that b's enter gives it must be heard from a's next contact, in
  // the same step, and the one a later frame gives it in the next step.
  GameObject* a = CreateObject("a");
  a->transform().SetPosition({0, 0, 87});
  a->AddComponent<CircleCollider>()->radius = 0.5f;
  GameObject* b = Circle("b", {0.5f, 0});
  Circle("c", {-0.6f, 0});  // meets a, not b
  bool given = false;
  b->GetComponent<ContactLog>()->onEnter = [&](Collider& other) {
    if (given || &other.gameObject() != a) return;
    given = true;
    a->AddComponent<ContactLog>()->log = &log;
  };
  StepFrame();
  EXPECT_EQ(TakeLog(), (Log{"b+a", "a+c", "c+a"}));
  Destroy(*a->GetComponent<ContactLog>());
  app.Step(0);
  StepFrame();
  EXPECT_EQ(TakeLog(), (Log{"b=a", "c=a"})) << "a's handler is gone";
  a->AddComponent<ContactLog>()->log = &log;
  StepFrame();
  EXPECT_EQ(TakeLog(), (Log{"a=b", "b=a", "a=c", "c=a"}));
}

}  // namespace
}  // namespace rt::test
