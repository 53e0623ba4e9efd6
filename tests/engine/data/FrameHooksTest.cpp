// Update and LateUpdate run only on classes that override them: the registry
// tells the world which, and a class it cannot tell about gets both.
#include <map>

#include "DataTestSupport.h"

using namespace datatest;

namespace {

// Counts calls under keys such as "mover.Update", made of the object's name and the hook. It
// outlives a single test, so a test has to clear it before counting.
std::map<std::string, int>& Calls() {
  static std::map<std::string, int> calls;
  return calls;
}

class Mover : public rt::Behaviour {
 public:
  void Update() override { ++Calls()[name() + ".Update"]; }
};
class FastMover : public Mover {};  // the base's override is its own
class Follower : public rt::Behaviour {
 public:
  void LateUpdate() override { ++Calls()[name() + ".LateUpdate"]; }
};
class Still : public rt::Behaviour {};
// Update is private here, so code outside the class cannot ask whether it is overridden. The
// registry has to assume that it is, or the hook would be lost without a sign.
class Secretive : public rt::Behaviour {
  void Update() override { ++Calls()[name() + ".Update"]; }  // private: cannot be named from outside
};
// Left out of the registrations below on purpose, so the world has no hook information for it and
// has to call both.
class Unregistered : public rt::Behaviour {
 public:
  void Update() override { ++Calls()[name() + ".Update"]; }
  void LateUpdate() override { ++Calls()[name() + ".LateUpdate"]; }
};

using rt::World;
// Checked while compiling, so a wrong answer stops the build before a test runs. FastMover has to
// give the same result as Mover, although it declares nothing itself.
static_assert(rt::TypeRegistry::FrameHooks<Mover>() == World::kUpdateHook);
static_assert(rt::TypeRegistry::FrameHooks<FastMover>() == World::kUpdateHook);
static_assert(rt::TypeRegistry::FrameHooks<Follower>() == World::kLateUpdateHook);
static_assert(rt::TypeRegistry::FrameHooks<Still>() == 0);
// Tests a single bit and not the whole value, because this only requires that Update is included
// and leaves LateUpdate open.
static_assert(rt::TypeRegistry::FrameHooks<Secretive>() & World::kUpdateHook);

TEST_F(DataTest, FrameHooksRunWhereOverriddenAndOnClassesTheRegistryDoesNotKnow) {
  // The long names keep these types apart from others in the registry, which is shared by the
  // whole program.
  rt::TypeRegistry::Register<Mover>("FrameHooksMover");
  rt::TypeRegistry::Register<FastMover>("FrameHooksFastMover");
  rt::TypeRegistry::Register<Follower>("FrameHooksFollower");
  rt::TypeRegistry::Register<Still>("FrameHooksStill");
  rt::TypeRegistry::Register<Secretive>("FrameHooksSecretive");
  Calls().clear();
  World().CreateObject("mover")->AddComponent<Mover>();
  World().CreateObject("fast")->AddComponent<FastMover>();
  World().CreateObject("follower")->AddComponent<Follower>();
  World().CreateObject("still")->AddComponent<Still>();
  World().CreateObject("secretive")->AddComponent<Secretive>();
  World().CreateObject("unknown")->AddComponent<Unregistered>();
  // Three frames tell a hook that runs every frame from one that runs only once.
  for (int i = 0; i < 3; ++i) app_->Step(1.0f / 60);
  // Compares the whole map, so a missing, doubled or skipped call fails. Classes without an
  // override count nothing, so for them the static checks above are the proof.
  EXPECT_EQ(Calls(), (std::map<std::string, int>{{"fast.Update", 3},
                                                 {"follower.LateUpdate", 3},
                                                 {"mover.Update", 3},
                                                 {"secretive.Update", 3},
                                                 {"unknown.LateUpdate", 3},
                                                 {"unknown.Update", 3}}));
}

}  // namespace
