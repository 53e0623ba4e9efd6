// A countdown that, at its end, stops its own stored handle and hides the dialog
// that carries it, then returns: the routine is being resumed while it is
// stopped, so its frame must outlive the call and nothing of it runs again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/Time.h"

using namespace coretest;

namespace {

class Countdown : public rt::Behaviour {
 public:
  std::vector<std::string> steps;
  rt::RoutineHandle running;
  bool hideOwnObject = false;
  float left = 0.1f;

  rt::Routine Run() {
    co_await rt::WaitForSeconds{0.05f};
    while (left > 0) {
      left -= rt::Time::deltaTime;
      co_await rt::NextFrame{};
    }
    Stop();
    steps.push_back("after stop");  // the rest of this step still runs, as the game expects
  }
  void Stop() {
    StopRoutine(running);
    if (hideOwnObject) gameObject().SetActive(false);
    steps.push_back("stopped");
  }
  void OnDisable() override { steps.push_back("disabled"); }
};

TEST(RoutineEndsItself, StoppingItsOwnHandleWhileRunningFinishesTheStep) {
  for (bool hide : {false, true}) {
    rt::App app(TestOptions());
    auto* countdown = rt::CreateObject("restore_dialog")->AddComponent<Countdown>();
    countdown->hideOwnObject = hide;
    countdown->running = countdown->StartRoutine(countdown->Run());
    for (int i = 0; i < 30; ++i) app.Step();
    std::vector<std::string> expected = {"stopped", "after stop"};
    if (hide) expected = {"disabled", "stopped", "after stop"};
    EXPECT_EQ(countdown->steps, expected) << (hide ? "hiding its object too" : "stop only");
    countdown->gameObject().SetActive(true);
    countdown->running = countdown->StartRoutine(countdown->Run());  // opened again later
    countdown->left = 0.05f;
    for (int i = 0; i < 30; ++i) app.Step();
    EXPECT_EQ(countdown->steps.back(), "after stop") << "a new countdown runs to its end again";
  }
}

}  // namespace
