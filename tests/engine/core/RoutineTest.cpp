/*
 * Drives coroutines on behaviours frame by frame and compares the order of the strings they push.
 * Starting a routine runs its first segment at once; later segments run inside App::Step when
 * their wait is over. Sequencer covers waits, nesting and stopping, while Director changes the
 * world from within its own segments and records when coroutine frames are freed. The expected
 * lists therefore fix both what runs and when.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/core/Time.h"

using namespace coretest;

namespace {
// Needs a live App, since its object is created in the current World. Each method below is one
// scenario, and the strings in steps mark which segments ran.
class Sequencer : public rt::Behaviour {
 public:
  std::vector<std::string> steps;
  rt::Routine Timeline() {
    steps.push_back("begin");
    co_await rt::WaitForSeconds{0.5f};
    steps.push_back("half");
    co_await rt::NextFrame{};
    steps.push_back("frame");
    // Awaiting the child runs its first segment right away and resumes this routine in the same
    // frame in which the child ends.
    co_await Child();
    steps.push_back("after child");
  }
  rt::Routine Child() {
    steps.push_back("child");
    co_await rt::WaitForSeconds{0.25f};
    steps.push_back("child end");
  }
  rt::Routine Frames() {
    for (int i = 0; i < 3; ++i) {
      steps.push_back("f" + std::to_string(i));
      co_await rt::NextFrame{};
    }
  }
  rt::Routine StopsItself() {
    steps.push_back("a");
    // Stopping from inside does not cut the current segment short; it keeps the routine from being
    // resumed after the next co_await.
    StopAllRoutines();
    co_await rt::NextFrame{};
    steps.push_back("never");
  }
};

rt::AppOptions Options() { return TestOptions(); }

Sequencer* MakeSequencer() {
  auto* go = rt::World::Current().CreateObject("seq");
  return go->AddComponent<Sequencer>();
}
}  // namespace

TEST(Routines, TimelineWithWaitsAndNestedRoutine) {
  rt::App app(Options());
  Sequencer* s = MakeSequencer();
  s->StartRoutine(s->Timeline());
  EXPECT_EQ(s->steps, std::vector<std::string>{"begin"}) << "first segment runs inside StartRoutine";
  // A step is 1/60 s, so 29 steps reach 0.483 s, just short of the 0.5 s wait.
  for (int i = 0; i < 29; ++i) app.Step();
  EXPECT_EQ(s->steps.size(), 1u);
  app.Step();  // t = 0.5
  EXPECT_EQ(s->steps.back(), "half");
  // One resume pushes both "frame" and "child", because the child starts without waiting for
  // another frame.
  app.Step();
  EXPECT_EQ(s->steps.back(), "child");
  // 15 frames are the child's 0.25 s; "child end" and "after child" then come in the same frame.
  for (int i = 0; i < 15; ++i) app.Step();
  EXPECT_EQ(s->steps,
            (std::vector<std::string>{"begin", "half", "frame", "child", "child end", "after child"}));
}

TEST(Routines, NextFrameAdvancesAtTimeScaleZeroButSecondsDoNot) {
  rt::App app(Options());
  rt::Time::timeScale = 0;
  Sequencer* s = MakeSequencer();
  s->StartRoutine(s->Frames());
  s->StartRoutine(s->Timeline());
  for (int i = 0; i < 120; ++i) app.Step();
  // "f0" and "begin" come from the two StartRoutine calls, "f1" and "f2" from the next frames.
  // Timeline stays at its first wait because scaled time stands still for all 120 steps.
  EXPECT_EQ(s->steps, (std::vector<std::string>{"f0", "begin", "f1", "f2"}));
}

TEST(Routines, StoppedByDeactivationDestructionAndStop) {
  struct Case {
    const char* what;
    std::function<void(Sequencer&)> stop;
  };
  const Case cases[] = {
      {"deactivation", [](Sequencer& s) { s.gameObject().SetActive(false); }},
      {"StopRoutine", [](Sequencer& s) { s.StopAllRoutines(); }},
      {"disabling keeps it running (contrast)", [](Sequencer& s) { s.SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    rt::App app(Options());
    Sequencer* s = MakeSequencer();
    s->StartRoutine(s->Frames());
    c.stop(*s);
    for (int i = 0; i < 5; ++i) app.Step();
    // The expected count hangs on the word "contrast" in the label, so keep it when rewording.
    // Three steps mean f0 to f2 ran; one means only the f0 pushed by StartRoutine.
    bool disabledOnly = std::string(c.what).find("contrast") != std::string::npos;
    EXPECT_EQ(s->steps.size(), disabledOnly ? 3u : 1u) << c.what;
  }
  rt::App app(Options());
  Sequencer* s = MakeSequencer();
  s->StartRoutine(s->StopsItself());
  rt::Ref<Sequencer> ref(s);
  for (int i = 0; i < 3; ++i) app.Step();
  EXPECT_EQ(s->steps, std::vector<std::string>{"a"}) << "a routine that stops itself is never resumed";
  s->StartRoutine(s->Frames());
  // The steps below carry the destruction out, after which s dangles and only ref may be asked.
  rt::Destroy(s->gameObject());
  for (int i = 0; i < 3; ++i) app.Step();
  EXPECT_FALSE(ref);
}

namespace {
// Routines that reach into the world from inside their own segments. A Freed
// sentinel in a frame records when that frame is destroyed.
class Director : public rt::Behaviour {
 public:
  std::vector<std::string>& steps = Events();  // outlives a destroyed director
  bool flag = false;
  // Points at the shared list rather than at the director, so its destructor can still write while
  // the director is going away.
  struct Freed {
    std::vector<std::string>* out;
    const char* what;
    ~Freed() { out->push_back(what); }
  };
  rt::Routine Parent() {
    steps.push_back("p0");
    co_await Child();
    steps.push_back("p1");
  }
  rt::Routine Child() {
    Freed f{&steps, "child freed"};
    steps.push_back("c0");
    co_await rt::WaitForSeconds{0.1f};
    steps.push_back("c1");
  }
  rt::Routine ParentOfStopper() {
    Freed f{&steps, "parent freed"};
    co_await ChildStopsAll();
    steps.push_back("never");
  }
  // Waits a frame first, so that its parent is already suspended on it when everything is stopped.
  // "x1" must still appear, as the segment in progress finishes.
  rt::Routine ChildStopsAll() {
    steps.push_back("x0");
    co_await rt::NextFrame{};
    StopAllRoutines();
    steps.push_back("x1");
    co_await rt::NextFrame{};
    steps.push_back("never");
  }
  // Destroy is carried out at the end of a frame. When this is started between frames, the next
  // step still resumes it for "d1" and then removes the object, so the last push is never reached.
  rt::Routine DestroysItsObject() {
    steps.push_back("d0");
    rt::Destroy(gameObject());
    co_await rt::NextFrame{};
    steps.push_back("d1");
    co_await rt::NextFrame{};
    steps.push_back("never");
  }
  // The sentinel shows when the frame dies: "freed" has to follow "a1", since the frame must
  // survive the segment that deactivated its object.
  rt::Routine DeactivatesItsObject() {
    Freed f{&steps, "freed"};
    steps.push_back("a0");
    gameObject().SetActive(false);
    steps.push_back("a1");
    co_await rt::NextFrame{};
    steps.push_back("never");
  }
  rt::Routine StartsAnother() {
    steps.push_back("s0");
    StartRoutine(Ticks());
    co_await rt::NextFrame{};
    steps.push_back("s1");
  }
  // Has no end of its own; it runs until it is stopped or its owner goes.
  rt::Routine Ticks() {
    for (int i = 0;; ++i) {
      steps.push_back("t" + std::to_string(i));
      co_await rt::NextFrame{};
    }
  }
  rt::Routine WaitsForFlag() {
    steps.push_back("u0");
    co_await rt::WaitUntil{[this] { return flag; }};
    steps.push_back("u1");
  }
  void Reflect(rt::Fields& f) override {
    Behaviour::Reflect(f);
    // Registering the operation is what lets StartRoutine find it by the string "Ticks".
    f.Operation("Ticks", &Director::Ticks);
  }
};
}  // namespace

TEST(Routines, EdgeCases) {
  using Steps = std::vector<std::string>;
  struct Case {
    const char* what;
    std::function<void(rt::App&, Director&)> run;
    Steps expected;
  };
  auto steps = [](rt::App& app, int n) {
    for (int i = 0; i < n; ++i) app.Step();
  };
  const Case cases[] = {
      {"stopping a parent while its child waits frees both, child first",
       [&](rt::App& app, Director& d) {
         rt::RoutineHandle h = d.StartRoutine(d.Parent());
         steps(app, 1);
         // The child's wait of 0.1 s is 6 frames and only one has passed. Were it still alive, the
         // 20 steps below would add "c1".
         d.StopRoutine(h);
         steps(app, 20);
       },
       {"p0", "c0", "child freed"}},
      {"a child that stops every routine ends its parent too",
       [&](rt::App& app, Director& d) {
         d.StartRoutine(d.ParentOfStopper());
         steps(app, 5);
       },
       {"x0", "x1", "parent freed"}},
      {"a routine that destroys its object runs until the frame ends, never after",
       [&](rt::App& app, Director& d) {
         d.StartRoutine(d.DestroysItsObject());
         steps(app, 3);
       },
       {"d0", "d1"}},
      {"a routine that deactivates its object finishes the segment and is freed",
       [&](rt::App& app, Director& d) {
         d.StartRoutine(d.DeactivatesItsObject());
         // Activating the object again must not revive the stopped routine, or "never" would show
         // up in the following steps.
         d.gameObject().SetActive(true);
         steps(app, 3);
       },
       {"a0", "a1", "freed"}},
      {"a routine started from a routine runs its first segment at once",
       [&](rt::App& app, Director& d) {
         d.StartRoutine(d.StartsAnother());
         // "s0" and "t0" are pushed before any step; the first step adds "s1" and "t1", the second
         // "t2".
         steps(app, 2);
       },
       {"s0", "t0", "s1", "t1", "t2"}},
      {"WaitUntil checks each frame after it began",
       [&](rt::App& app, Director& d) {
         // The condition holds before the wait begins, yet the routine must still suspend until
         // the next frame.
         d.flag = true;
         d.StartRoutine(d.WaitsForFlag());
         EXPECT_EQ(Events().size(), 1u) << "not within the frame it began";
         steps(app, 1);
       },
       {"u0", "u1"}},
      {"StartRoutine by name returns a handle that stops it",
       [&](rt::App& app, Director& d) {
         rt::RoutineHandle h = d.StartRoutine("Ticks");
         EXPECT_TRUE(h);
         steps(app, 1);
         d.StopRoutine(h);
         steps(app, 3);
       },
       {"t0", "t1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The list is shared by all cases, so leftovers of the previous one, including pushes made
    // while its app was torn down, must go first.
    Events().clear();
    rt::App app(Options());
    auto* d = rt::World::Current().CreateObject("director")->AddComponent<Director>();
    c.run(app, *d);
    // Taken while the app is alive, so frames freed at its teardown do not count.
    EXPECT_EQ(Take(), c.expected);
  }
}
