// Reduced motion (the setting or --reduce-motion) keeps the camera still when
// hazards ask for a shake; without it the same request shakes the camera.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/app/App.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/device/Device.h"
#include "game/GameTypes.h"
#include "game/effects/CameraShake.h"
#include "tests/support/TestApp.h"

namespace skybolt::test {
namespace {

namespace fs = std::filesystem;

// Starts a whole app once for each way of setting reduced motion, then asks a camera for a shake
// and compares its position with where it was put. The settings file and the flag have to be in
// place before the app starts. The shake request is a class-level flag that the component clears,
// whether or not the camera moves.
TEST(ReduceMotionTest, SettingOrFlagKeepsTheCameraStillAndDropsTheRequests) {
  struct Case {
    const char* name;
    const char* settings;  // settings.json, or nullptr for none
    bool flag;             // --reduce-motion
    bool shakes;
  } cases[] = {
      {"neither", nullptr, false, true},
      {"setting off", R"({"reduceMotion": false})", false, true},
      {"setting on", R"({"reduceMotion": true})", false, false},
      {"flag", nullptr, true, false},
  };
  RegisterGameTypes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rt::AppOptions options = skytest::BareAppOptions();
    options.dataDir /= "reduce-motion";
    // Clears leftovers first, since a failed ASSERT leaves the test before the cleanup at the end,
    // and an old settings file would change the cases without one.
    fs::remove_all(options.dataDir);
    if (c.settings) {
      fs::create_directories(options.dataDir / "config");
      std::ofstream(options.dataDir / "config" / "settings.json") << c.settings;
    }
    options.reduceMotion = c.flag;
    auto app = std::make_unique<rt::App>(options);
    ASSERT_TRUE(app->Start());
    EXPECT_EQ(rt::Device::ReduceMotion(), !c.shakes);
    // Created as under construction, so the curve is in place before the component starts.
    rt::GameObject* camera = rt::World::Current().CreateObject("camera", nullptr, /*constructing=*/true);
    camera->transform().SetPosition({0, 10, -10});
    auto* shake = camera->AddComponent<CameraShake>();
    // A flat curve gives the same strength at both ends, so the result does not depend on when the
    // shake is sampled.
    EXPECT_EQ(rt::WriteField(*shake, "curve", rt::Json::parse("[[0, 0.3], [1, 0.3]]")), "");
    rt::World::Current().FinishConstruction(*camera);
    app->Step();
    CameraShake::start = true;
    app->Step();
    app->Step();
    const rt::Vec3 p = camera->transform().position();
    EXPECT_EQ(p.x != 0 || p.y != 10 || p.z != -10, c.shakes);
    EXPECT_FALSE(CameraShake::start) << "the request is taken either way";
    app.reset();
    fs::remove_all(options.dataDir);
  }
}

}  // namespace
}  // namespace skybolt::test
