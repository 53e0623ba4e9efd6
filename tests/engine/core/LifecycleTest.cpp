/*
 * Checks when the world calls each behaviour hook and in which order, from creation through
 * activation, Start and Update to deferred destruction, including hooks that change the world
 * while it is being walked. Recorders append "label.Hook" to one process-wide event list; a test
 * acts, steps the app if needed, and compares Take(), which also empties the list. That list
 * outlives the apps, so stale events have to be cleared before a comparison. Other tests cover
 * lookup by name, tag and path, world poses under reparenting, and which app is current when apps
 * are nested or replaced.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "CoreTestSupport.h"

using namespace coretest;
using Ev = std::vector<std::string>;

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { Events().clear(); }
  rt::App app{TestOptions()};
  // Refers into app, so it must stay declared after it.
  rt::World& world = app.GetWorld();
};

TEST_F(Lifecycle, HooksArriveInContractOrder) {
  // The cases form one continuous story: each starts from the state the previous one left, so they
  // can't be reordered or run alone.
  struct Case {
    const char* what;
    std::function<void()> act;
    Ev expected;
  };
  Recorder* a = nullptr;
  Recorder* child = nullptr;
  std::vector<Case> cases = {
      {"created active: Awake, OnEnable at once, parent first",
       [&] {
         a = MakeRecorder("a");
         // The constructing flag holds the hooks back until FinishConstruction, so the label is
         // set before Awake records it.
         auto* go = world.CreateObject("c", &a->transform(), true);
         child = go->AddComponent<Recorder>();
         child->label = "c";
         world.FinishConstruction(*go);
       },
       {"a.Awake", "a.OnEnable", "c.Awake", "c.OnEnable"}},
      {"Start once before the first Update, in creation order",
       [&] { app.Step(); },
       {"a.Start", "c.Start", "a.Update", "c.Update"}},
      {"deactivation disables down the tree",
       [&] { a->gameObject().SetActive(false); },
       {"a.OnDisable", "c.OnDisable"}},
      {"inactive objects get no Update", [&] { app.Step(); }, {}},
      {"reactivation: OnEnable again, no second Awake or Start",
       [&] { a->gameObject().SetActive(true); },
       {"a.OnEnable", "c.OnEnable"}},
      {"disabling a component", [&] { child->SetEnabled(false); }, {"c.OnDisable"}},
      {"only enabled components update", [&] { app.Step(); }, {"a.Update"}},
      {"deactivating a parent of a disabled child",
       [&] { a->gameObject().SetActive(false); },
       {"a.OnDisable"}},
  };
  for (auto& c : cases) {
    c.act();
    EXPECT_EQ(Take(), c.expected) << c.what;
  }
}

// Destroying most of the behaviours closes the gaps in the world's lists; the
// frame loops must still reach every survivor and newcomer once, in creation order.
TEST_F(Lifecycle, UpdatesKeepCreationOrderAfterTheListsAreCompacted) {
  Recorder* r[8];
  for (int i = 0; i < 8; ++i) r[i] = MakeRecorder("r" + std::to_string(i));
  app.Step();
  // Destruction is deferred, so the doomed recorders still update during the next step. That
  // step's events are thrown away, and the one after it shows just the survivors 0, 3 and 5.
  for (int i : {1, 2, 4, 6, 7}) world.Destroy(r[i]->gameObject());
  app.Step();
  Take();
  app.Step();
  EXPECT_EQ(Take(), (Ev{"r0.Update", "r3.Update", "r5.Update"}));
  MakeRecorder("r8");
  Take();
  app.Step();
  // The Start phase finishes before any Update, which is why the newest object's Start comes ahead
  // of the oldest one's Update.
  EXPECT_EQ(Take(), (Ev{"r8.Start", "r0.Update", "r3.Update", "r5.Update", "r8.Update"}));
}

TEST_F(Lifecycle, CreatedInactiveWaitsForFirstActivation) {
  Recorder* r = MakeRecorder("r", nullptr, /*active=*/false);
  EXPECT_EQ(Take(), Ev{});
  app.Step();
  EXPECT_EQ(Take(), Ev{});
  r->gameObject().SetActive(true);
  EXPECT_EQ(Take(), (Ev{"r.Awake", "r.OnEnable"}));
  app.Step();
  EXPECT_EQ(Take(), (Ev{"r.Start", "r.Update"}));
  r->gameObject().SetActive(false);
  r->gameObject().SetActive(true);
  EXPECT_EQ(Take(), (Ev{"r.OnDisable", "r.OnEnable"}));

  // Start order is creation order, not the order objects became active.
  Recorder* older = MakeRecorder("older", nullptr, /*active=*/false);
  MakeRecorder("newer");
  older->gameObject().SetActive(true);
  Take();
  app.Step();
  // r started earlier, so it only updates; it still comes first because it was created first.
  EXPECT_EQ(Take(), (Ev{"older.Start", "newer.Start", "r.Update", "older.Update", "newer.Update"}));

  // Never active, never awoken: destroyed without any hook.
  Recorder* never = MakeRecorder("never", nullptr, /*active=*/false);
  rt::Destroy(never->gameObject());
  app.Step();
  // The other recorders keep logging, so the list can't be compared with an empty one. Searching
  // backwards from position 0 makes rfind a plain prefix test.
  for (const std::string& e : Take()) EXPECT_NE(e.rfind("never.", 0), 0u) << e;
}

TEST_F(Lifecycle, DestroyIsDeferredAndChildrenGoFirst) {
  Recorder* parent = MakeRecorder("p");
  Recorder* child = MakeRecorder("c", &parent->transform());
  // A Ref turns false once its target is gone, so the checks after the step don't have to touch
  // dangling pointers.
  rt::Ref<Recorder> parentRef(parent), childRef(child);
  rt::Ref<rt::GameObject> objectRef(&child->gameObject());
  app.Step();
  Take();

  rt::Destroy(parent->gameObject());
  EXPECT_TRUE(parentRef) << "still alive until the end of the frame";
  EXPECT_TRUE(parent->gameObject().IsDestroying());
  EXPECT_TRUE(child->gameObject().IsDestroying());
  app.Step();
  // Objects marked for destruction still get this frame's Update. Then the child finishes both of
  // its closing hooks before the parent begins its own.
  EXPECT_EQ(Take(), (Ev{"p.Update", "c.Update", "c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(objectRef);
  EXPECT_EQ(world.Find("p"), nullptr);
  EXPECT_EQ(world.LiveObjectCount(), 0u);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesTheObject) {
  Recorder* r = MakeRecorder("r");
  rt::Ref<Recorder> ref(r);
  rt::Destroy(*r);
  app.Step();
  EXPECT_FALSE(ref);
  EXPECT_NE(world.Find("r"), nullptr);
}

TEST_F(Lifecycle, FindSeesActiveObjectsInSceneOrderAndPaths) {
  Recorder* first = MakeRecorder("x");
  Recorder* second = MakeRecorder("x");
  Recorder* holder = MakeRecorder("holder");
  Recorder* nested = MakeRecorder("x", &holder->transform());
  first->gameObject().SetTag("enemy");
  second->gameObject().SetTag("enemy");
  EXPECT_EQ(world.Find("x"), &first->gameObject());
  first->gameObject().SetActive(false);
  EXPECT_EQ(world.Find("x"), &second->gameObject());
  EXPECT_EQ(world.FindWithTag("enemy"), &second->gameObject());
  EXPECT_EQ(world.Find("holder/x"), &nested->gameObject());
  EXPECT_EQ(world.Find("/x"), &second->gameObject());
  EXPECT_EQ(world.Find("nothing/x"), nullptr);
  // FindAny ignores the active state, so the oldest x answers although it is inactive. The counts
  // below leave it out: two active objects named x, one active enemy.
  EXPECT_EQ(world.FindAny("x"), &first->gameObject());
  EXPECT_EQ(world.CountByName("x"), 2);
  EXPECT_EQ(world.CountByTag("enemy"), 1);

  // Renames, retags and destruction keep creation order in the index.
  holder->gameObject().SetName("x");  // older than nested, newer than second
  nested->gameObject().SetTag("enemy");
  first->gameObject().SetTag("ally");
  EXPECT_EQ(world.CountByName("x"), 3);
  EXPECT_EQ(world.FindWithTag("ally"), nullptr) << "inactive";
  rt::Destroy(second->gameObject());
  app.Step();
  // With second gone and first inactive, the renamed holder answers before nested, because age
  // decides and not the time of the rename.
  EXPECT_EQ(world.Find("x"), &holder->gameObject());
  EXPECT_EQ(world.FindWithTag("enemy"), &nested->gameObject());
  std::vector<rt::GameObject*> all;
  world.FindAllWithTag("enemy", all);
  EXPECT_EQ(all, std::vector<rt::GameObject*>{&nested->gameObject()});
  // Reactivated, the oldest object takes its place at the front again.
  first->gameObject().SetActive(true);
  EXPECT_EQ(world.Find("x"), &first->gameObject());
  EXPECT_EQ(world.FindWithTag("ally"), &first->gameObject());
}

TEST_F(Lifecycle, TransformWorldPoseFollowsParents) {
  Recorder* parent = MakeRecorder("p");
  Recorder* child = MakeRecorder("c", &parent->transform());
  parent->transform().SetLocalPosition({1, 2, 87});
  parent->transform().SetLocalScale({2, 2, 1});
  parent->transform().SetLocalEulerAngles({0, 0, 90});
  // The parent's scale makes (1, 0, 0) into (2, 0, 0), its 90 degree turn makes that (0, 2, 0),
  // and its position moves it to (1, 4, 87).
  child->transform().SetLocalPosition({1, 0, 0});
  rt::Vec3 p = child->transform().position();
  EXPECT_NEAR(p.x, 1, 1e-4);
  EXPECT_NEAR(p.y, 4, 1e-4);
  EXPECT_NEAR(p.z, 87, 1e-4);
  // Detaching keeps the world pose, so the parent's 90 degrees end up in the child's own local
  // angles.
  child->transform().SetParent(nullptr);
  p = child->transform().position();
  EXPECT_NEAR(p.y, 4, 1e-4) << "reparenting keeps the world position";
  EXPECT_NEAR(child->transform().localEulerAngles().z, 90, 1e-3);
}

// Hooks that create, destroy, move or deactivate objects while the world is
// walking its lists: every hook runs once, nothing is left half-destroyed.
TEST(LifecycleMidPhase, HooksThatChangeTheWorld) {
  struct Case {
    const char* what;
    std::function<void(rt::App&)> run;
  };
  auto count = [](const Ev& events, const std::string& e) {
    return std::count(events.begin(), events.end(), e);
  };
  const Case cases[] = {
      {"a child's OnDestroy moves its sibling under itself: each is destroyed once",
       [&](rt::App& app) {
         Scripted* p = MakeScripted("p");
         Scripted* a = MakeScripted("a", &p->transform());
         Scripted* b = MakeScripted("b", &p->transform());
         rt::Transform* bt = &b->transform();
         // When this runs, b can be reached both from p's children and from under a, which is
         // itself dying. It must be destroyed by one route only.
         a->onDestroy = [bt](Scripted& self) { bt->SetParent(&self.transform()); };
         rt::Destroy(p->gameObject());
         app.Step();
         Ev events = Take();
         EXPECT_EQ(count(events, "b.OnDestroy"), 1);
         EXPECT_EQ(count(events, "p.OnDestroy"), 1);
         EXPECT_EQ(app.GetWorld().LiveObjectCount(), 0u);
       }},
      {"a child moved out of a tree destroyed this frame survives and can be destroyed later",
       [](rt::App& app) {
         Recorder* p = MakeRecorder("p");
         Recorder* c = MakeRecorder("c", &p->transform());
         Recorder* g = MakeRecorder("g", &c->transform());
         rt::Ref<rt::GameObject> ref(&c->gameObject());
         rt::Destroy(p->gameObject());
         // Leaving the doomed tree before the frame ends clears the destroying mark from c and
         // from its child g as well.
         c->transform().SetParent(nullptr);
         EXPECT_FALSE(c->gameObject().IsDestroying());
         EXPECT_FALSE(g->gameObject().IsDestroying());
         app.Step();
         ASSERT_TRUE(ref);
         rt::Destroy(c->gameObject());
         EXPECT_TRUE(g->gameObject().IsDestroying());
         app.Step();
         EXPECT_FALSE(ref);
         EXPECT_EQ(app.GetWorld().LiveObjectCount(), 0u);
       }},
      {"an object created or moved under a destroying parent goes with it",
       [](rt::App& app) {
         Recorder* p = MakeRecorder("p");
         Recorder* moved = MakeRecorder("moved");
         rt::Destroy(p->gameObject());
         // The mark is inherited at once, both by an object created under a dying parent and by
         // one moved there.
         rt::GameObject* late = app.GetWorld().CreateObject("late", &p->transform());
         moved->transform().SetParent(&p->transform());
         EXPECT_TRUE(late->IsDestroying());
         EXPECT_TRUE(moved->gameObject().IsDestroying());
         app.Step();
         EXPECT_EQ(app.GetWorld().LiveObjectCount(), 0u);
       }},
      {"Awake that deactivates its own object: the next component waits for reactivation",
       [](rt::App&) {
         auto* go = rt::World::Current().CreateObject("a", nullptr, true);
         auto* first = go->AddComponent<Scripted>();
         first->label = "a";
         // The object goes inactive between its first component's Awake and OnEnable. Reactivation
         // resumes from there: a gets its OnEnable without a second Awake, and n gets both hooks.
         first->onAwake = [](Scripted& s) { s.gameObject().SetActive(false); };
         go->AddComponent<Recorder>()->label = "n";
         rt::World::Current().FinishConstruction(*go);
         EXPECT_EQ(Take(), Ev{"a.Awake"});
         go->SetActive(true);
         EXPECT_EQ(Take(), (Ev{"a.OnEnable", "n.Awake", "n.OnEnable"}));
       }},
      {"Awake that adds a component: the new one wakes at once, once",
       [](rt::App&) {
         MakeScripted("a", nullptr, [](Scripted& s) {
           s.onAwake = [](Scripted& self) { self.gameObject().AddComponent<Recorder>()->label = "n"; };
         });
         // The added recorder wakes inside AddComponent, before its label is assigned, so it logs
         // the default "r". Its hooks also come before a's own OnEnable.
         EXPECT_EQ(Take(), (Ev{"a.Awake", "r.Awake", "r.OnEnable", "a.OnEnable"}));
       }},
      {"Start that deactivates an object whose Start is pending: it starts after reactivation",
       [](rt::App& app) {
         Scripted* a = MakeScripted("a");
         Recorder* b = MakeRecorder("b");
         // Both Starts are due in the same step, and a's runs first. With b switched off by then,
         // its Start must stay pending and not be lost or run on an inactive object.
         a->onStart = [b](Scripted&) { b->gameObject().SetActive(false); };
         Take();
         app.Step();
         EXPECT_EQ(Take(), (Ev{"a.Start", "b.OnDisable", "a.Update"}));
         b->gameObject().SetActive(true);
         app.Step();
         EXPECT_EQ(Take(), (Ev{"b.OnEnable", "b.Start", "a.Update", "b.Update"}));
       }},
      {"OnDisable that moves a sibling out of the tree going inactive: the sibling stays on",
       [](rt::App&) {
         Recorder* p = MakeRecorder("p");
         Scripted* a = MakeScripted("a", &p->transform());
         Recorder* b = MakeRecorder("b", &p->transform());
         // b leaves while p's children are being walked, so the walk must not go on to disable it.
         a->onDisable = [b](Scripted&) { b->transform().SetParent(nullptr); };
         Take();
         p->gameObject().SetActive(false);
         EXPECT_EQ(Take(), (Ev{"p.OnDisable", "a.OnDisable"}));
         EXPECT_TRUE(b->gameObject().activeInHierarchy());
       }},
      {"OnDisable that turns its own object back on: it ends up on, each hook matched",
       [](rt::App&) {
         Scripted* a = MakeScripted("a");
         a->gameObject().AddComponent<Recorder>()->label = "n";
         a->onDisable = [](Scripted& s) {
           s.onDisable = nullptr;
           s.gameObject().SetActive(true);
         };
         Take();
         a->gameObject().SetActive(false);
         // n logs nothing: the object is active again before the deactivation reaches it, and an
         // OnEnable without a matching OnDisable would be wrong.
         EXPECT_EQ(Take(), (Ev{"a.OnDisable", "a.OnEnable"}));
         EXPECT_TRUE(a->gameObject().activeInHierarchy());
         EXPECT_TRUE(a->isActiveAndEnabled());
       }},
      {"OnDisable that re-enables its component: listeners last hear it is enabled",
       [](rt::App& app) {
         struct Watcher : rt::World::Listener {
           Ev heard;
           void OnComponentEnabled(rt::Behaviour&) override { heard.push_back("enabled"); }
           void OnComponentDisabled(rt::Behaviour&) override { heard.push_back("disabled"); }
         } watcher;
         app.GetWorld().AddListener(&watcher);
         Scripted* a = MakeScripted("a");
         a->onDisable = [](Scripted& s) {
           s.onDisable = nullptr;
           s.SetEnabled(true);
         };
         a->SetEnabled(false);
         // The watcher is a local that the world knows by pointer, so it has to be removed before
         // it goes out of scope.
         app.GetWorld().RemoveListener(&watcher);
         // The first entry comes from creation, the second from the hook. The outer
         // SetEnabled(false) must not report "disabled" afterwards, or listeners would end with
         // the wrong state.
         EXPECT_EQ(watcher.heard, (Ev{"enabled", "enabled"}));
         EXPECT_TRUE(a->isActiveAndEnabled());
       }},
      {"OnDisable during destruction deactivates the parent being destroyed: hooks once each",
       [](rt::App& app) {
         Recorder* p = MakeRecorder("p");
         Scripted* c = MakeScripted("c", &p->transform());
         c->onDisable = [p](Scripted&) { p->gameObject().SetActive(false); };
         app.Step();
         Take();
         rt::Destroy(c->gameObject());
         rt::Destroy(p->gameObject());
         rt::Destroy(p->gameObject());
         app.Step();
         // p's OnDisable lands between c's two closing hooks because c's hook triggers it. It
         // isn't repeated when p itself goes, and the second Destroy of p adds nothing.
         EXPECT_EQ(Take(),
                   (Ev{"p.Update", "c.Update", "c.OnDisable", "p.OnDisable", "c.OnDestroy", "p.OnDestroy"}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous case's app logged its teardown after that case had finished, so those events
    // are dropped here.
    Events().clear();
    rt::App app(TestOptions());
    c.run(app);
  }
}

TEST(Apps, AnAppBuiltAndDroppedInsideAnotherHandsTheRuntimeBack) {
  auto outer = std::make_unique<rt::App>(TestOptions());
  Recorder* kept = MakeRecorder("kept");
  rt::Ref<Recorder> ref(kept);
  {
    rt::App inner(TestOptions());
    EXPECT_EQ(rt::Find("kept"), nullptr) << "the inner app has its own world";
    MakeScripted("inner", nullptr, [](Scripted& s) {
      // Runs during the inner app's destructor, when lookups must still reach the inner world and
      // not the outer one.
      s.onDestroy = [](Scripted&) { EXPECT_NE(rt::Find("inner"), nullptr) << "teardown sees its own world"; };
    });
  }
  EXPECT_TRUE(ref);
  // Lookups go to the outer world again, and its object has survived the inner app's teardown.
  EXPECT_EQ(rt::Find("kept"), &kept->gameObject());
  outer->Step();
  EXPECT_TRUE(ref);

  // Replaced: the newer app is built before the older one goes.
  auto replacement = std::make_unique<rt::App>(TestOptions());
  MakeRecorder("fresh");
  // Destroying the older app must not take the current runtime away from the newer one.
  outer.reset();
  EXPECT_NE(rt::Find("fresh"), nullptr);
  replacement->Step();

  // Objects spawned by OnDestroy while the app shuts down go while it still runs.
  MakeScripted("spawner", nullptr, [](Scripted& s) {
    // The spawned object is itself torn down during the same shutdown, and its OnDestroy still
    // finds the app's subsystems.
    s.onDestroy = [](Scripted&) {
      MakeScripted("debris", nullptr, [](Scripted& d) {
        d.onDestroy = [](Scripted&) { EXPECT_NE(rt::App::Current().Get<rt::Subsystem>(), nullptr); };
      });
    };
  });
  Events().clear();
  replacement.reset();
  // Objects go in creation order, and the late debris gets a full set of paired hooks but no
  // Start, since no frame runs during shutdown.
  EXPECT_EQ(Take(), (Ev{"fresh.OnDisable", "fresh.OnDestroy", "spawner.OnDisable", "spawner.OnDestroy",
                        "debris.Awake", "debris.OnEnable", "debris.OnDisable", "debris.OnDestroy"}));
}
