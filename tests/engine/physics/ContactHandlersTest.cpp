// The physics world calls only the contact handlers a registered class
// overrides; every override must still be heard, however it is declared.
#include "PhysicsFixture.h"
#include "engine/data/TypeRegistry.h"

namespace rt::test {
namespace {

// Created on first use and kept for the whole run, so the test clears it before it counts on the
// contents.
std::vector<std::string>& Heard() {
  static std::vector<std::string> heard;
  return heard;
}

class EntersOnly : public Behaviour {
 public:
  void OnTriggerEnter(Collider&) override { Heard().push_back(name() + " enter"); }
};
class ExitsInBase : public Behaviour {
 public:
  void OnTriggerExit(Collider&) override { Heard().push_back(name() + " exit"); }
};
// Overrides nothing itself: the check has to find the handler inherited from its base.
class ExitsThroughBase : public ExitsInBase {};
// The handler is private here, which must not hide it from the check.
class StaysPrivately : public Behaviour {
  void OnTriggerStay(Collider&) override { Heard().push_back(name() + " stay"); }
};
class HearsNothing : public Behaviour {};

static_assert(TypeRegistry::TriggerHooks<EntersOnly>() == TypeInfo::kTriggerEnter);
static_assert(TypeRegistry::TriggerHooks<ExitsThroughBase>() == TypeInfo::kTriggerExit);
// Tests just the stay bit, so extra bits are allowed for this class. A missing bit would leave its
// handler uncalled.
static_assert(TypeRegistry::TriggerHooks<StaysPrivately>() & TypeInfo::kTriggerStay);
static_assert(TypeRegistry::TriggerHooks<HearsNothing>() == 0);

TEST_F(PhysicsTest, EveryOverriddenHandlerIsHeardWhateverElseTheObjectHolds) {
  TypeRegistry::Register<EntersOnly>("ContactHandlersEntersOnly");
  TypeRegistry::Register<ExitsThroughBase>("ContactHandlersExitsThroughBase");
  TypeRegistry::Register<StaysPrivately>("ContactHandlersStaysPrivately");
  TypeRegistry::Register<HearsNothing>("ContactHandlersHearsNothing");
  Heard().clear();
  GameObject* a = Circle("a", {0, 0});
  // All four behaviours share one object and need different events, one of them none, so leaving
  // out a class that does not listen must not cost its neighbours their calls.
  a->AddComponent<HearsNothing>();
  a->AddComponent<EntersOnly>();
  a->AddComponent<ExitsThroughBase>();
  a->AddComponent<StaysPrivately>();
  Circle("b", {0.5f, 0});
  StepFrame();  // enter
  StepFrame();  // stay
  // Five units away the circles no longer meet, so this step brings the exit.
  MoveTo(a, {5, 0});
  StepFrame();  // exit
  EXPECT_EQ(Heard(), (std::vector<std::string>{"a enter", "a stay", "a exit"}));
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"a+b", "b+a", "a=b", "b=a", "a-b", "b-a"}))
      << "an unregistered class hears every event";
}

}  // namespace
}  // namespace rt::test
