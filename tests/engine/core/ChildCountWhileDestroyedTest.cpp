// A group of shots or rockets removes its parent when its last child goes: each
// child, while it is being destroyed, asks the parent how many children it has,
// and a count of 1 must mean "I am the last". So a dying child is still counted
// in its own OnDestroy, and siblings destroyed before it, in earlier frames or
// earlier in the same frame, are not.
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/core/CoreTestSupport.h"

using namespace coretest;

namespace {

std::vector<int> countsSeen;

class GroupMember : public rt::Behaviour {
 public:
  void OnDestroy() override {
    rt::Transform* parent = transform().parent();
    countsSeen.push_back(parent ? parent->childCount() : -1);
    if (parent && parent->childCount() == 1) rt::Destroy(parent->gameObject());
  }
};

class ChildCount : public ::testing::Test {
 protected:
  void SetUp() override { countsSeen.clear(); }
  rt::App app{TestOptions()};
  rt::GameObject* group = rt::CreateObject("group");
  std::vector<rt::GameObject*> members;

  void MakeMembers(int n) {
    for (int i = 0; i < n; ++i) {
      auto* m = rt::CreateObject("member", &group->transform());
      m->AddComponent<GroupMember>();
      members.push_back(m);
    }
  }
};

TEST_F(ChildCount, ADyingChildIsCountedAndItsEarlierSiblingsAreNot) {
  MakeMembers(3);
  rt::Ref<rt::GameObject> groupRef(group);
  rt::Destroy(members[0]);
  app.Step();
  rt::Destroy(members[1]);
  rt::Destroy(members[2]);  // two in one frame: the second must see itself alone
  app.Step();
  EXPECT_EQ(countsSeen, (std::vector<int>{3, 2, 1}));
  EXPECT_FALSE(groupRef) << "the last child removed its parent in the same frame";
}

TEST_F(ChildCount, DestroyingTheParentTakesTheChildrenWithoutASecondDestroyGoingWrong) {
  MakeMembers(2);
  rt::Ref<rt::GameObject> groupRef(group);
  rt::Destroy(group);
  app.Step();
  EXPECT_FALSE(groupRef);
  EXPECT_EQ(countsSeen.size(), 2u) << "each child went once, whatever it asked of the dying parent";
  EXPECT_EQ(app.GetWorld().LiveObjectCount(), 0u);
}

}  // namespace
