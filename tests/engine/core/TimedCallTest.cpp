#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/core/Time.h"

using namespace coretest;

class TimedCalls : public ::testing::Test {
 protected:
  void SetUp() override { Events().clear(); }
  void RunSeconds(double s) {
    int frames = static_cast<int>(s * 60 + 0.5);
    for (int i = 0; i < frames; ++i) app.Step();
  }
  rt::App app{TestOptions()};
};

TEST_F(TimedCalls, FireOnScaledTime) {
  struct Case {
    const char* what;
    float timeScale;
    float delay, interval;
    double run;
    int expectedTicks;
  };
  const Case cases[] = {
      {"a delay fires once", 1, 0.5f, 0, 1.0, 1},
      {"not before the delay", 1, 0.5f, 0, 0.45, 0},
      {"repeats once per elapsed interval", 1, 0.1f, 0.1f, 1.0, 10},
      {"interval smaller than a frame still counts each", 1, 0, 0.005f, 1.0, 200},
      {"frozen at time scale 0", 0, 0.1f, 0.1f, 2.0, 0},
      {"faster at 1.2", 1.2f, 0.1f, 0.1f, 1.0, 12},
  };
  for (const Case& c : cases) {
    rt::Time::timeScale = c.timeScale;
    Recorder* r = MakeRecorder("r");
    if (c.interval > 0) r->InvokeRepeating("Tick", c.delay, c.interval);
    else r->Invoke("Tick", c.delay);
    RunSeconds(c.run);
    EXPECT_NEAR(r->ticks, c.expectedTicks, 1) << c.what;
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
  RunSeconds(0.55);
  EXPECT_EQ(r->ticks, 5) << "timed calls survive deactivation";

  int errors = rt::LogSinks::ErrorCount();
  r->Invoke("NoSuchOperation", 0.1f);
  EXPECT_EQ(rt::LogSinks::ErrorCount(), errors + 1);
  EXPECT_NE(rt::LogSinks::LastError().find("NoSuchOperation"), std::string::npos);
  EXPECT_FALSE(r->IsInvoking("NoSuchOperation"));

  rt::Ref<Recorder> ref(r);
  rt::Destroy(r->gameObject());
  RunSeconds(0.5);
  EXPECT_FALSE(ref) << "destruction removes the calls with their owner";
}
