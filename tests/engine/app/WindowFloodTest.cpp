// A flood of platform events (a stuck mouse, a touch screen gone mad, a test
// rig) must not stop frames: each frame reads a bounded number of events, the
// rest wait in SDL's own bounded queue, and pointer motion is coalesced to the
// latest position before it reaches the input queue.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/app/App.h"
#include "engine/app/Window.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "tests/support/TestApp.h"

namespace {

class WindowFlood : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* driver = std::getenv("SDL_VIDEODRIVER")) previous_ = driver;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    rt::AppOptions options = skytest::BareAppOptions();
    options.headless = false;
    app_ = std::make_unique<rt::App>(options);
    window_ = app_->Get<rt::Window>();
    ASSERT_NE(window_, nullptr);
    ASSERT_TRUE(app_->Start());
    app_->Step(1.0f / 60);
  }
  void TearDown() override {
    app_.reset();
    if (previous_.empty())
      unsetenv("SDL_VIDEODRIVER");
    else
      setenv("SDL_VIDEODRIVER", previous_.c_str(), 1);
  }

  static void PushMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
  }
  static void PushButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  static int Waiting() { return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT); }

  std::unique_ptr<rt::App> app_;
  rt::Window* window_ = nullptr;
  std::string previous_;
};

TEST_F(WindowFlood, FramesKeepComingAndTheQueueDrains) {
  // More than a second of a 20,000-events-a-second storm, all at once.
  const int pushed = 30'000;
  for (int i = 0; i < pushed; ++i) PushMotion(i % 500, (i * 7) % 900);
  ASSERT_GE(Waiting(), pushed - 10) << "SDL kept fewer events than pushed";
  const int frameBefore = rt::Time::frameCount;
  app_->Step(1.0f / 60);
  EXPECT_EQ(rt::Time::frameCount, frameBefore + 1);
  EXPECT_GT(Waiting(), 0) << "one frame read the whole storm";
  EXPECT_LT(Waiting(), pushed) << "the frame read nothing";
  int frames = 1;
  while (Waiting() > 0 && frames < 100) {
    app_->Step(1.0f / 60);
    ++frames;
  }
  EXPECT_EQ(Waiting(), 0) << "the storm is read within a few frames";
  EXPECT_LE(frames, 20);
}

TEST_F(WindowFlood, MotionIsCoalescedButPressesKeepTheirOrder) {
  rt::InputSystem* input = rt::InputSystem::Current();
  ASSERT_NE(input, nullptr);
  for (int i = 0; i < 1000; ++i) PushMotion(i % 300, 100);
  PushButton(SDL_MOUSEBUTTONDOWN, 200, 300);
  for (int i = 0; i < 1000; ++i) PushMotion(200, 300 + i % 200);
  PushMotion(250, 400);
  app_->Step(1.0f / 60);
  // The press came first, then the finger moved on to its last place.
  EXPECT_TRUE(input->PointerDown());
  EXPECT_TRUE(input->PointerHeld());
  const rt::Vec2 last = window_->ToLogical(250, 400);
  EXPECT_FLOAT_EQ(input->PointerPosition().x, last.x);
  EXPECT_FLOAT_EQ(input->PointerPosition().y, last.y);

  PushButton(SDL_MOUSEBUTTONUP, 260, 410);
  app_->Step(1.0f / 60);
  EXPECT_TRUE(input->PointerUp());
  EXPECT_FALSE(input->PointerHeld());
}

// A lift comes hard on the pointer's last move: where it is read in the same
// frame, the jet dragged by that pointer would stop a move short, so by default
// such a lift waits a frame; switched off, it is read at once.
TEST_F(WindowFlood, ALiftReadWithTheLastMoveWaitsAFrameWhereAsked) {
  rt::InputSystem* input = rt::InputSystem::Current();
  ASSERT_NE(input, nullptr);
  for (const bool waits : {false, true}) {
    SCOPED_TRACE(waits ? "the lift waits" : "the lift at once");
    window_->SetLiftWaitsForMove(waits);
    // A tap within one frame.
    PushMotion(200, 300);
    PushButton(SDL_MOUSEBUTTONDOWN, 200, 300);
    PushButton(SDL_MOUSEBUTTONUP, 200, 300);
    app_->Step(1.0f / 60);
    EXPECT_EQ(input->PointerHeld(), waits);
    if (waits) app_->Step(1.0f / 60);
    EXPECT_TRUE(input->PointerUp());
    EXPECT_FALSE(input->PointerHeld());

    // A drag's last move and its lift in one frame; what follows the lift waits with it.
    PushButton(SDL_MOUSEBUTTONDOWN, 200, 300);
    app_->Step(1.0f / 60);
    PushMotion(250, 400);
    PushButton(SDL_MOUSEBUTTONUP, 250, 400);
    PushMotion(300, 500);
    app_->Step(1.0f / 60);
    EXPECT_EQ(input->PointerHeld(), waits);
    if (waits) {
      EXPECT_EQ(input->PointerPosition(), window_->ToLogical(250, 400))
          << "the last move, with the finger down";
      app_->Step(1.0f / 60);
    }
    EXPECT_TRUE(input->PointerUp());
    EXPECT_EQ(input->PointerPosition(), window_->ToLogical(300, 500));
  }
}

}  // namespace
