#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/app/App.h"
#include "engine/app/Window.h"
#include "tests/support/TestApp.h"

namespace {

// A real window on SDL's display-less driver, drawn by the software renderer
// as on a machine without a GPU.
class DummyDisplayWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver) previous_ = driver;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
  }
  void TearDown() override {
    if (previous_.empty())
      unsetenv("SDL_VIDEODRIVER");
    else
      setenv("SDL_VIDEODRIVER", previous_.c_str(), 1);
  }
  std::string previous_;
};

// SDL's software renderer claims vsync but presents at once; a window that
// believed it would spin a core at hundreds of frames a second.
TEST_F(DummyDisplayWindow, SoftwareRendererIsPacedByTheWindow) {
  rt::AppOptions options = skytest::BareAppOptions();
  options.headless = false;
  setenv("SDL_RENDER_DRIVER", "software", 1);
  rt::App app(options);
  unsetenv("SDL_RENDER_DRIVER");
  rt::Window* window = app.Get<rt::Window>();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->DriverName(), "software");
  EXPECT_FALSE(window->Vsync());
}

}  // namespace
