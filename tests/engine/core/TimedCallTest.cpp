/*
 * Checks delayed and repeating calls made by operation name or by member pointer: when they fire,
 * in what order, and what cancels them. Calls are scheduled on a behaviour and fired by App::Step
 * as scaled time passes, at 60 steps a second. Recorder counts ticks for the timing tests, while
 * Caller runs a given function inside its timed call to test scheduling and cancelling from
 * within. Results go through the shared Events list, which must be cleared before each use.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CoreTestSupport.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "tests/support/WarningCapture.h"

using namespace coretest;
using Ev = std::vector<std::string>;

// Each test gets a fresh fixture and so its own App, but the event list is global and has to be
// emptied in SetUp.
class TimedCalls : public ::testing::Test {
 protected:
  void SetUp() override { Events().clear(); }
  void RunSeconds(double s) {
    // Rounding keeps a product slightly under a whole number from losing a frame: 0.15 s is 9
    // frames.
    int frames = static_cast<int>(std::lround(s * 60));
    for (int i = 0; i < frames; ++i) app.Step();
  }
  rt::App app{TestOptions()};
};

TEST_F(TimedCalls, FireOnScaledTime) {
  struct Case {
    const char* what;
    float timeScale;
    bool repeating;
    float delay, interval;
    double run;
    int expectedTicks;
  };
  // For the last row, the delay of 0.5 s ends at frame 30, and the call then fires once in each
  // frame from 30 to 60, which makes 31. An interval of 0.005 s is shorter than a frame, so
  // several calls fire per frame to reach 200 in a second.
  const Case cases[] = {
      {"a delay fires once", 1, false, 0.5f, 0, 1.0, 1},
      {"not before the delay", 1, false, 0.5f, 0, 0.45, 0},
      {"repeats once per elapsed interval", 1, true, 0.1f, 0.1f, 1.0, 10},
      {"interval smaller than a frame still counts each", 1, true, 0, 0.005f, 1.0, 200},
      {"frozen at time scale 0", 0, true, 0.1f, 0.1f, 2.0, 0},
      {"faster at 1.2", 1.2f, true, 0.1f, 0.1f, 1.0, 12},
      {"no interval: once a frame", 1, true, 0, 0, 1.0, 60},
      {"no interval: frozen at time scale 0 after the first", 0, true, 0, 0, 1.0, 1},
      {"a negative interval is no interval", 1, true, 0.5f, -1, 1.0, 31},
  };
  for (const Case& c : cases) {
    // One app serves all rows, so each row sets its own time scale.
    rt::Time::timeScale = c.timeScale;
    Recorder* r = MakeRecorder("r");
    if (c.repeating)
      r->InvokeRepeating("Tick", c.delay, c.interval);
    else
      r->Invoke("Tick", c.delay);
    RunSeconds(c.run);
    // Without an interval, the count follows whole frames and must be exact. With one, rounding
    // may put the last call on either side of the final frame, so one tick of slack is allowed.
    if (c.interval <= 0)
      EXPECT_EQ(r->ticks, c.expectedTicks) << c.what;
    else
      EXPECT_NEAR(r->ticks, c.expectedTicks, 1) << c.what;
    // Removes this row's recorder and its pending calls before the next row starts.
    rt::Destroy(r->gameObject());
    app.Step();
  }
}

TEST_F(TimedCalls, CancelByNameSurviveDeactivationUnknownNames) {
  Recorder* r = MakeRecorder("r");
  r->Invoke("Tick", 0.2f);
  r->Invoke("Tick", 0.3f);
  r->InvokeRepeating("Tick", 0.1f, 0.1f);
  EXPECT_TRUE(r->IsInvoking("Tick"));
  r->CancelInvoke("Tick");
  EXPECT_FALSE(r->IsInvoking("Tick"));
  EXPECT_FALSE(r->IsInvoking());
  RunSeconds(1);
  EXPECT_EQ(r->ticks, 0) << "cancel removes every pending call of the name";

  r->InvokeRepeating("Tick", 0.1f, 0.1f);
  r->gameObject().SetActive(false);
  // 33 frames end midway between the calls due at 0.5 s and 0.6 s, so rounding cannot change the
  // count of 5.
  RunSeconds(0.55);
  EXPECT_EQ(r->ticks, 5) << "timed calls survive deactivation";

  // The error count is a running total, so only its growth by one is meaningful.
  int errors = rt::LogSinks::ErrorCount();
  rt::test::WarningCapture expected;
  r->Invoke("NoSuchOperation", 0.1f);
  EXPECT_EQ(rt::LogSinks::ErrorCount(), errors + 1);
  EXPECT_NE(rt::LogSinks::LastError().find("NoSuchOperation"), std::string::npos);
  EXPECT_FALSE(r->IsInvoking("NoSuchOperation"));

  rt::Ref<Recorder> ref(r);
  rt::Destroy(r->gameObject());
  RunSeconds(0.5);
  EXPECT_FALSE(ref) << "destruction removes the calls with their owner";
}

namespace {
// Adds the operation "Act", which logs itself and then runs act with the Caller as argument. The
// log entry comes first, so calls made inside act are recorded after it.
class Caller : public Scripted {
 public:
  std::function<void(Caller&)> act;
  void Act() {
    Events().push_back(label + ".Act");
    if (act) act(*this);
  }
  void Reflect(rt::Fields& f) override {
    // The base call keeps Tick available by name beside Act.
    Recorder::Reflect(f);
    f.Operation("Act", &Caller::Act);
  }
};

Caller* MakeCaller(const std::string& label) {
  auto* c = rt::World::Current().CreateObject(label)->AddComponent<Caller>();
  c->label = label;
  return c;
}

// The calls and frame marks ("|") of `frames` frames, without the other hooks.
Ev CallsOver(rt::App& app, int frames) {
  // Drops what setUp logged, so the list starts with the first frame mark.
  Events().clear();
  for (int i = 0; i < frames; ++i) {
    Events().push_back("|");
    app.Step();
  }
  Ev out;
  for (const std::string& e : Take())
    if (e == "|" || e.ends_with(".Act") || e.ends_with(".Tick")) out.push_back(e);
  return out;
}
}  // namespace

TEST(TimedCallsNested, ScheduledAndCancelledFromHooksAndCalls) {
  struct Case {
    const char* what;
    std::function<void()> setUp;
    int frames;
    Ev expected;
  };
  const Case cases[] = {
      {"Invoke(0) from Update fires in the same frame",
       [] {
         Caller* a = MakeCaller("a");
         a->onUpdate = [](Scripted& s) {
           s.Invoke("Tick", 0);
           static_cast<Caller&>(s).onUpdate = nullptr;
         };
       },
       3,
       {"|", "a.Tick", "|", "|"}},
      {"Invoke(0) from inside a timed call fires next frame",
       [] {
         Caller* a = MakeCaller("a");
         a->act = [](Caller& c) { c.Invoke("Tick", 0); };
         // Tick is scheduled while the due calls are being run; it must land after the second
         // mark, not in the same pass.
         a->Invoke("Act", 0);
       },
       3,
       {"|", "a.Act", "|", "a.Tick", "|"}},
      {"due calls of different behaviours run in due-time order, ties in call order",
       [] {
         Caller* a = MakeCaller("a");
         Caller* b = MakeCaller("b");
         // Frame 6 ends at 0.1 s and frame 7 at about 0.117 s, so all three calls fall due in
         // frame 7. Sorting by due time puts Act last although it was scheduled first.
         a->Invoke("Act", 0.105f);
         b->Invoke("Tick", 0.101f);
         a->Invoke("Tick", 0.101f);
       },
       7,
       {"|", "|", "|", "|", "|", "|", "|", "b.Tick", "a.Tick", "a.Act"}},
      {"CancelInvoke inside the called operation ends a repeating call",
       [] {
         Caller* a = MakeCaller("a");
         a->act = [](Caller& c) {
           EXPECT_TRUE(c.IsInvoking("Act")) << "a repeating call is pending during its own run";
           c.CancelInvoke("Act");
         };
         // At this interval many calls would be due within one frame, so a single "a.Act" shows
         // that cancelling works at once, even in the middle of a frame.
         a->InvokeRepeating("Act", 0, 0.001f);
       },
       2,
       {"|", "a.Act", "|"}},
      {"a one-shot is no longer pending during its own run",
       [] {
         Caller* a = MakeCaller("a");
         a->act = [](Caller& c) { EXPECT_FALSE(c.IsInvoking("Act")); };
         a->Invoke("Act", 0);
       },
       1,
       {"|", "a.Act"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new app for each case keeps calls left pending by one case out of the next.
    rt::App fresh(TestOptions());
    c.setUp();
    EXPECT_EQ(CallsOver(fresh, c.frames), c.expected);
  }
}

// Timed calls and routines named by member resolve through the registered operation.
class Blinker : public Recorder {
 public:
  int blinks = 0;
  // Deliberately absent from Reflect, so that scheduling it by member is refused below.
  void NotAnOperation() {}
  rt::Routine Blink() {
    ++blinks;
    co_await rt::NextFrame{};
    ++blinks;
  }
  void Reflect(rt::Fields& f) override {
    Recorder::Reflect(f);
    f.Operation("Blink", &Blinker::Blink);
  }
};

TEST_F(TimedCalls, ByMemberTheSameOperationAsByName) {
  rt::TypeRegistry::Register<Blinker>("TimedCallTestBlinker");
  auto* b = app.GetWorld().CreateObject("b")->AddComponent<Blinker>();
  b->Invoke(&Recorder::Tick, 0.1f);
  b->InvokeRepeating("Tick", 0.2f, 0.2f);
  // The pointer has Recorder's type, because Tick is declared there; it must still match the call
  // scheduled by name.
  EXPECT_TRUE(b->IsInvoking(&Blinker::Tick)) << "a base's method named through the derived class";
  // 0.15 s lies after the single call at 0.1 s and before the first repeat at 0.2 s.
  RunSeconds(0.15);
  EXPECT_EQ(b->ticks, 1);
  b->CancelInvoke(&Recorder::Tick);
  EXPECT_FALSE(b->IsInvoking("Tick")) << "cancelling by member cancels the calls scheduled by name";
  RunSeconds(1);
  EXPECT_EQ(b->ticks, 1);

  b->StartRoutine(&Blinker::Blink);
  EXPECT_EQ(b->blinks, 1);
  app.Step();
  EXPECT_EQ(b->blinks, 2);

  rt::test::WarningCapture errors;
  b->Invoke(&Blinker::NotAnOperation, 0.1f);
  EXPECT_FALSE(b->IsInvoking());
  EXPECT_NE(errors.Last().find("has no operation registered for that member"), std::string::npos)
      << errors.Last();
}
