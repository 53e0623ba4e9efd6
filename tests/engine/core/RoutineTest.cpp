#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/core/Time.h"

using namespace coretest;

namespace {
class Sequencer : public rt::Behaviour {
 public:
  std::vector<std::string> steps;
  rt::Routine Timeline() {
    steps.push_back("begin");
    co_await rt::WaitForSeconds{0.5f};
    steps.push_back("half");
    co_await rt::NextFrame{};
    steps.push_back("frame");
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
  for (int i = 0; i < 29; ++i) app.Step();
  EXPECT_EQ(s->steps.size(), 1u);
  app.Step();  // t = 0.5
  EXPECT_EQ(s->steps.back(), "half");
  app.Step();
  EXPECT_EQ(s->steps.back(), "child");
  for (int i = 0; i < 15; ++i) app.Step();
  EXPECT_EQ(s->steps, (std::vector<std::string>{"begin", "half", "frame", "child", "child end", "after child"}));
}

TEST(Routines, NextFrameAdvancesAtTimeScaleZeroButSecondsDoNot) {
  rt::App app(Options());
  rt::Time::timeScale = 0;
  Sequencer* s = MakeSequencer();
  s->StartRoutine(s->Frames());
  s->StartRoutine(s->Timeline());
  for (int i = 0; i < 120; ++i) app.Step();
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
  rt::Destroy(s->gameObject());
  for (int i = 0; i < 3; ++i) app.Step();
  EXPECT_FALSE(ref);
}
