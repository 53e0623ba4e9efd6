/*
 * Checks the words that input and UI code add to the driver, without running a script. FakeDriver
 * looks a word up in DriverExtensions and calls it with itself as the context, so the word acts on
 * a real App. The tests then step frames where needed and read the result from Input, the widgets
 * or the listeners. Failures are only recorded in the fake, so a test must clear the status before
 * it expects another one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/driver/DriverExtensions.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/ScreenTestScene.h"

using namespace screentest;

namespace {

class FakeDriver : public rt::DriverContext {
 public:
  explicit FakeDriver(rt::App& app) : app_(app) {}
  rt::App& app() override { return app_; }
  void RunFrames(int count) override {
    for (int i = 0; i < count; ++i) app_.Step();
  }
  // Keeps the latest failure and lets the test go on. Nothing here sets status back to 0.
  void Fail(int s, std::string message) override {
    status = s;
    failure = std::move(message);
  }
  // There is no script, so the line is fixed.
  int Line() const override { return 1; }

  void Command(const std::string& word, const std::vector<std::string>& args) {
    const rt::DriverCommand* c = rt::DriverExtensions::FindCommand(word);
    // ASSERT returns from the function at once, which works only where the function returns void.
    // Expression has a value to return, so it uses EXPECT and guards the call itself.
    ASSERT_NE(c, nullptr) << word;
    (*c)(*this, args);
  }
  rt::Json Expression(const std::string& word, const std::string& name) {
    const rt::DriverExpression* e = rt::DriverExtensions::FindExpression(word);
    EXPECT_NE(e, nullptr) << word;
    return e ? (*e)(*this, {name}) : rt::Json();
  }

  int status = 0;
  std::string failure;

 private:
  rt::App& app_;
};

class PressCounter : public rt::Behaviour {
 public:
  int downs = 0, ups = 0;
  void OnPointerDown(const rt::PointerEvent&) override { ++downs; }
  void OnPointerUp(const rt::PointerEvent&) override { ++ups; }
};

class DriverWords : public ::testing::Test {
 protected:
  // The order of these members matters: the driver keeps a reference to app, and the camera and
  // canvas are created once the App exists.
  rt::App app{TestOptions()};
  FakeDriver driver{app};
  rt::Camera* camera = MakeCamera(5);
  rt::GameObject* canvas = MakeCanvas();
};

TEST_F(DriverWords, TapPressesAWidgetOrWorldObjectAtItsCentre) {
  auto* pause = MakeWidget("Pause", canvas, 900, 40, 120, 120);
  pause->AddComponent<rt::Image>();
  int clicks = 0;
  pause->AddComponent<rt::Button>()->onClick.AddListener([&] { ++clicks; });
  // The click is counted without RunFrames being called here, so tap carries out the press and the
  // release by itself.
  driver.Command("tap", {"Pause"});
  EXPECT_EQ(clicks, 1);

  auto* jet = rt::CreateObject("jet_1");
  jet->transform().SetPosition({-1, -3, 87});
  // The jet has no widget; its collider is what the tap can hit. One tap must deliver exactly one
  // down and one up.
  jet->AddComponent<rt::BoxCollider>();
  auto* counter = jet->AddComponent<PressCounter>();
  driver.Command("tap", {"jet_1"});
  EXPECT_EQ(counter->downs, 1);
  EXPECT_EQ(counter->ups, 1);
  EXPECT_EQ(driver.status, 0) << driver.failure;

  jet->SetActive(false);
  driver.Command("tap", {"jet_1"});
  EXPECT_EQ(driver.status, 2) << "an inactive object cannot be tapped";
  // Without this reset, the 2 left by the inactive jet would satisfy the next check even if
  // tapping an unknown name did nothing.
  driver.status = 0;
  driver.Command("tap", {"nobody"});
  EXPECT_EQ(driver.status, 2);
  EXPECT_NE(driver.failure.find("nobody"), std::string::npos);
}

TEST_F(DriverWords, PressMoveReleaseAndBackKeyGoThroughTheInputQueue) {
  driver.Command("press", {"100", "200"});
  driver.Command("move", {"150", "260"});
  // The press and the move are both handled in this one frame, so the button is down and the
  // position is already that of the move.
  driver.RunFrames(1);
  EXPECT_TRUE(rt::Input::GetMouseButton(0));
  EXPECT_EQ(rt::Input::mousePosition(), (rt::Vec3{150, 260, 0}));
  driver.Command("move", {"170", "300"});
  // Release takes no coordinates and happens at the last position given, here 170, 300.
  driver.Command("release", {});
  driver.RunFrames(1);
  EXPECT_TRUE(rt::Input::GetMouseButtonUp(0));
  EXPECT_EQ(rt::Input::mousePosition(), (rt::Vec3{170, 300, 0})) << "released where the last move went";
  driver.Command("key", {"back"});
  driver.RunFrames(1);
  EXPECT_TRUE(rt::Input::GetKeyDown(rt::Key::Back));
  EXPECT_EQ(driver.status, 0) << driver.failure;
  // One bad form per word: a missing coordinate, one that isn't a number, an unknown key and an
  // unknown app state. Each must give status 2.
  for (const auto& bad : std::vector<std::pair<std::string, std::vector<std::string>>>{
           {"press", {"1"}}, {"move", {"x", "2"}}, {"key", {"home"}}, {"app", {"sideways"}}}) {
    driver.status = 0;
    driver.Command(bad.first, bad.second);
    EXPECT_EQ(driver.status, 2) << bad.first;
  }
}

TEST_F(DriverWords, AppBackgroundStopsFramesUntilForeground) {
  driver.Command("app", {"background"});
  EXPECT_TRUE(app.IsPaused());
  // Read after going to the background, so the three steps below must leave it unchanged; a single
  // step after the return then adds exactly one.
  int frame = rt::Time::frameCount;
  driver.RunFrames(3);
  EXPECT_EQ(rt::Time::frameCount, frame);
  driver.Command("app", {"foreground"});
  driver.RunFrames(1);
  EXPECT_EQ(rt::Time::frameCount, frame + 1);
}

TEST_F(DriverWords, ExpressionsReadWidgetsAndNullForAbsentObjects) {
  auto* score = MakeWidget("score", canvas, 0, 0, 300, 60);
  score->AddComponent<rt::Text>()->text = "42 M";
  auto* bar = MakeWidget("loadingBar", canvas, 0, 100, 300, 20);
  auto* image = bar->AddComponent<rt::Image>();
  // One half is exact in binary, so the float compares equal to the double 0.5 below.
  image->SetFillAmount(0.5f);
  image->sprite = LoadSprite("white_square");
  auto* nav = MakeWidget("rightNavBtn", canvas, 0, 200, 100, 100);
  nav->AddComponent<rt::Button>()->interactable = false;
  // The label is a child of the button, which has no Text of its own, so asking for the button's
  // text has to look below it.
  auto* label = MakeWidget("label", nav, 0, 0, 100, 100);
  label->AddComponent<rt::Text>()->text = "NEXT";
  auto* enemy = rt::CreateObject("enemy");
  enemy->AddComponent<rt::SpriteRenderer>()->sprite = LoadSprite("red_square");

  EXPECT_EQ(driver.Expression("text", "score"), "42 M");
  EXPECT_EQ(driver.Expression("text", "rightNavBtn"), "NEXT") << "a button's label";
  EXPECT_EQ(driver.Expression("fill", "loadingBar"), 0.5);
  EXPECT_EQ(driver.Expression("interactable", "rightNavBtn"), false);
  EXPECT_EQ(driver.Expression("sprite", "loadingBar"), "white_square");
  EXPECT_EQ(driver.Expression("sprite", "enemy"), "red_square");
  nav->SetActive(false);
  // The false matters here: an object that could not be found would give null instead.
  EXPECT_EQ(driver.Expression("interactable", "rightNavBtn"), false) << "inactive objects still read";
  for (const char* word : {"text", "fill", "interactable", "sprite"})
    EXPECT_TRUE(driver.Expression(word, "nobody").is_null()) << word;
  // The object exists but lacks the component, and that reads as null just like an absent object.
  EXPECT_TRUE(driver.Expression("fill", "score").is_null()) << "no image there";
}

TEST_F(DriverWords, ScreenshotFailsClearlyOnAnUnwritablePath) {
  // The folder doesn't exist, so the file can't be created; the message must name the path that
  // was tried.
  driver.Command("screenshot", {"/nonexistent-folder/shot.png"});
  EXPECT_EQ(driver.status, 2);
  EXPECT_NE(driver.failure.find("nonexistent-folder"), std::string::npos) << driver.failure;
}

}  // namespace
