/*
 * Feeds queued pointer and key events to the input system, steps the app, and compares the
 * callbacks heard by logging behaviours with an expected list. Queue only stores an event and a
 * following app.Step handles it, so the tests enqueue, step and then read the log. PointerLog, the
 * click listeners and LevelPicker all append to one shared vector, so a list shows both who was
 * called and in what order. SetUp clears that vector and Take empties it, which limits an
 * expectation to what happened since the previous Take.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/support/ScreenTestScene.h"

using namespace screentest;

namespace {

std::vector<std::string> events;

class PointerLog : public rt::Behaviour {
 public:
  void OnPointerDown(const rt::PointerEvent&) override { Add("down"); }
  void OnPointerUp(const rt::PointerEvent&) override { Add("up"); }
  void OnPointerClick(const rt::PointerEvent&) override { Add("click"); }
  void OnBeginDrag(const rt::PointerEvent& e) override { Add("begin@" + Where(e)); }
  void OnDrag(const rt::PointerEvent& e) override { Add("drag@" + Where(e)); }
  void OnEndDrag(const rt::PointerEvent&) override { Add("end"); }

 private:
  void Add(const std::string& what) { events.push_back(name() + "." + what); }
  // The casts drop the fraction, so a position of (600, 150) is logged as "600,150" and the
  // expected strings need no decimals.
  static std::string Where(const rt::PointerEvent& e) {
    return std::to_string(int(e.position.x)) + "," + std::to_string(int(e.position.y));
  }
};

class Routing : public ::testing::Test {
 protected:
  void SetUp() override { events.clear(); }

  // Members are initialised in declaration order, so app must stay first: the camera and the
  // canvas are made while it already exists.
  rt::App app{TestOptions()};
  rt::Camera* camera = MakeCamera(5);
  rt::GameObject* canvas = MakeCanvas();

  // Builds a button that reports twice: PointerLog writes the raw pointer callbacks and the
  // listener writes the button's own onClick. A tap on a working button therefore gives four
  // entries. The listener captures name by value because the parameter is gone by the time a click
  // arrives.
  rt::Button* MakeButton(const std::string& name, float x, float y, float w, float h) {
    auto* go = MakeWidget(name, canvas, x, y, w, h);
    go->AddComponent<rt::Image>();
    auto* button = go->AddComponent<rt::Button>();
    go->AddComponent<PointerLog>();
    button->onClick.AddListener([name] { events.push_back(name + ".onClick"); });
    return button;
  }
  void Queue(rt::InputEvent::Type type, float x, float y) {
    rt::InputSystem::Current()->Enqueue({type, {x, y}});
  }
  // Press and release are handled in separate frames, so the press has to be remembered from one
  // step to the next.
  void Tap(float x, float y) {
    Queue(rt::InputEvent::Type::PointerDown, x, y);
    app.Step();
    Queue(rt::InputEvent::Type::PointerUp, x, y);
    app.Step();
  }
  // Returns the entries so far and leaves the vector empty in the same move.
  std::vector<std::string> Take() { return std::exchange(events, {}); }
};

using V = std::vector<std::string>;

TEST_F(Routing, PressGoesToTheTopmostWidget) {
  MakeButton("under", 100, 100, 300, 300);
  MakeButton("over", 200, 200, 300, 300);  // a later sibling draws on top
  // The widgets cover 100 to 400 and 200 to 500 on both axes, so (250, 250) lies in both and (150,
  // 150) only in "under".
  Tap(250, 250);
  EXPECT_EQ(Take(), (V{"over.down", "over.up", "over.onClick", "over.click"}));
  Tap(150, 150);
  EXPECT_EQ(Take(), (V{"under.down", "under.up", "under.onClick", "under.click"}));
  Tap(900, 1500);
  EXPECT_EQ(Take(), V{}) << "nothing under the finger";
}

TEST_F(Routing, PressOnALabelReachesItsButton) {
  rt::Button* button = MakeButton("play", 100, 100, 300, 100);
  // The label covers the button but has neither a Button nor a PointerLog, so the press has to
  // pass from the hit image up to its parent.
  auto* label = MakeWidget("label", &button->gameObject(), 0, 0, 300, 100);
  label->AddComponent<rt::Image>();  // stands for the text over the button
  Tap(150, 150);
  EXPECT_EQ(Take(), (V{"play.down", "play.up", "play.onClick", "play.click"}));
}

TEST_F(Routing, NonInteractableButtonTakesThePressButDoesNotClick) {
  MakeButton("under", 100, 100, 300, 300);
  rt::Button* over = MakeButton("over", 100, 100, 300, 300);
  // The flag silences onClick alone. The widget is still hit, its PointerLog still hears the tap,
  // and "under", with the same rectangle, hears nothing.
  over->interactable = false;
  Tap(200, 200);
  EXPECT_EQ(Take(), (V{"over.down", "over.up", "over.click"})) << "no onClick, and nothing behind it";
  over->interactable = true;
  over->gameObject().SetActive(false);
  Tap(200, 200);
  EXPECT_EQ(Take(), (V{"under.down", "under.up", "under.onClick", "under.click"}))
      << "hidden widgets catch nothing";
}

TEST_F(Routing, ReleaseElsewhereGoesToThePressedObjectWithoutAClick) {
  MakeButton("a", 100, 100, 200, 200);
  MakeButton("b", 500, 100, 200, 200);
  Queue(rt::InputEvent::Type::PointerDown, 150, 150);
  app.Step();
  // The move ends 450 px from the press, over "b". That begins a drag on "a", and begin and drag
  // both carry the position of the move. "b" hears nothing, even though the release happens over
  // it.
  Queue(rt::InputEvent::Type::PointerMove, 600, 150);
  Queue(rt::InputEvent::Type::PointerUp, 600, 150);
  app.Step();
  EXPECT_EQ(Take(), (V{"a.down", "a.begin@600,150", "a.drag@600,150", "a.up", "a.end"}));
}

TEST_F(Routing, DragsFollowThePressPastTheThreshold) {
  // All five events are handled in one step, in queue order. The first move is 5 px from the press
  // and logs nothing; the second is about 32 px away and logs begin and drag at its own position,
  // not at the press. The release at (260, 220) is still over the widget, so a click follows
  // despite the drag, and the end of the drag comes last.
  MakeButton("jet", 100, 100, 400, 400);
  Queue(rt::InputEvent::Type::PointerDown, 200, 200);
  Queue(rt::InputEvent::Type::PointerMove, 205, 200);  // under the threshold: no drag yet
  Queue(rt::InputEvent::Type::PointerMove, 230, 210);
  Queue(rt::InputEvent::Type::PointerMove, 260, 220);
  Queue(rt::InputEvent::Type::PointerUp, 260, 220);
  app.Step();
  EXPECT_EQ(Take(), (V{"jet.down", "jet.begin@230,210", "jet.drag@230,210", "jet.drag@260,220", "jet.up",
                       "jet.onClick", "jet.click", "jet.end"}));
}

TEST_F(Routing, PressOutsideWidgetsPicksTheWorldColliderUnderIt) {
  auto* jet = rt::CreateObject("jet");
  jet->transform().SetPosition({1, -2, 87});
  // Half of one unit is 96 px, so a tap 90 px right and up of the centre is still inside the box.
  jet->AddComponent<rt::BoxCollider>()->size = {1, 1, 1};
  jet->AddComponent<PointerLog>();
  auto* coin = rt::CreateObject("coin");
  coin->transform().SetPosition({-1, 2, 87});
  // A radius of 0.25 is 48 px: the tap 40 px from the centre hits and the one 60 px away misses.
  coin->AddComponent<rt::CircleCollider>()->radius = 0.25f;
  coin->AddComponent<PointerLog>();
  MakeButton("pause", 0, 0, 200, 200);
  app.Step();
  // 192 logical px per unit: the jet is at screen (732, 1344), the coin at (348, 576).
  Tap(732 + 90, 1344 - 90);
  EXPECT_EQ(Take(), (V{"jet.down", "jet.up", "jet.click"}));
  Tap(348, 576 + 40);
  EXPECT_EQ(Take(), (V{"coin.down", "coin.up", "coin.click"}));
  Tap(348 + 60, 576);
  EXPECT_EQ(Take(), V{}) << "just outside the coin's circle";
  // The button now sits on the jet's screen centre, so the tap could reach either one.
  rt::Find("pause")->transform().SetPosition({732, 1344, 0});
  Tap(732, 1344);
  EXPECT_EQ(Take(), (V{"pause.down", "pause.up", "pause.onClick", "pause.click"})) << "widgets come first";
}

TEST_F(Routing, WidgetsBehindTheWorldGetOnlyWhatNoColliderTakes) {
  auto* back = MakeCanvas("background_canvas");
  // This render mode puts the canvas behind the world for picking. The jet at the world origin
  // takes the tap at the screen centre (540, 960), and the tap at (100, 100) misses it and falls
  // through to the full-screen image.
  back->GetComponent<rt::Canvas>()->renderMode = rt::RenderMode::ScreenSpaceCamera;
  auto* full = MakeWidget("background", back, 0, 0, 1080, 1920);
  full->AddComponent<rt::Image>();
  full->AddComponent<PointerLog>();
  auto* jet = rt::CreateObject("jet");
  jet->transform().SetPosition({0, 0, 87});
  jet->AddComponent<rt::BoxCollider>();
  jet->AddComponent<PointerLog>();
  app.Step();
  Tap(540, 960);
  EXPECT_EQ(Take(), (V{"jet.down", "jet.up", "jet.click"}));
  Tap(100, 100);
  EXPECT_EQ(Take(), (V{"background.down", "background.up", "background.click"}));
}

class LevelPicker : public rt::Behaviour {
 public:
  void Pick(int level) { events.push_back("pick " + std::to_string(level)); }
  void Reflect(rt::Fields& f) override {
    Behaviour::Reflect(f);
    // The name given here is what the "operation" value in binding data is matched against.
    f.Operation("Pick", &LevelPicker::Pick);
  }
};

class OneObjectContext : public rt::BindContext {
 public:
  explicit OneObjectContext(rt::GameObject* object) : object_(object) {}
  // The data says "#picker" but this matches "picker", so the marker has to be stripped before the
  // id gets here.
  rt::GameObject* ResolveObject(std::string_view id) override { return id == "picker" ? object_ : nullptr; }

 private:
  rt::GameObject* object_;
};

TEST_F(Routing, DataBindingsRunTheTargetsOperationWithItsArgument) {
  rt::TypeRegistry::Register<LevelPicker>("LevelPicker");
  auto* picker = rt::CreateObject("picker");
  picker->AddComponent<LevelPicker>();
  rt::Button* button = MakeButton("level_3", 100, 100, 200, 200);
  OneObjectContext ctx(picker);
  rt::Json data =
      rt::Json::array({{{"target", "#picker"}, {"class", "LevelPicker"}, {"operation", "Pick"}, {"arg", 3}}});
  // Reading the binding must keep the listener that MakeButton added, since both "pick 3" and
  // "level_3.onClick" are expected below.
  ASSERT_TRUE(rt::FieldCodec<rt::ButtonClickedEvent>::Read(data, button->onClick, ctx)) << ctx.error;
  Tap(150, 150);
  EXPECT_EQ(Take(), (V{"level_3.down", "level_3.up", "pick 3", "level_3.onClick", "level_3.click"}))
      << "bound operations run before code listeners";

  struct Bad {
    rt::Json binding;
    const char* says;
  };
  // Each row breaks one thing: an unknown class, an unknown operation, a missing operation, and a
  // fractional argument for a method that takes an int. The error text must contain the word
  // beside it.
  const Bad bad[] = {
      {{{"target", "#picker"}, {"class", "NoSuchClass"}, {"operation", "Pick"}}, "NoSuchClass"},
      {{{"target", "#picker"}, {"class", "LevelPicker"}, {"operation", "Nope"}}, "Nope"},
      {{{"target", "#picker"}, {"class", "LevelPicker"}}, "operation"},
      {{{"target", "#picker"}, {"class", "LevelPicker"}, {"operation", "Pick"}, {"arg", 1.5}}, "argument"},
  };
  for (const Bad& b : bad) {
    // A fresh context for each row keeps an earlier row's error from satisfying the search below.
    OneObjectContext c(picker);
    rt::ButtonBinding binding;
    EXPECT_FALSE(rt::FieldCodec<rt::ButtonBinding>::Read(b.binding, binding, c)) << b.binding.dump();
    EXPECT_NE(c.error.find(b.says), std::string::npos) << c.error;
  }
}

TEST_F(Routing, BackKeyIsDownForOneFrame) {
  rt::InputSystem::Current()->Enqueue({rt::InputEvent::Type::KeyDown, {}, rt::Key::Back});
  app.Step();
  EXPECT_TRUE(rt::Input::GetKeyDown(rt::Key::Back));
  // Only Back was enqueued, yet Escape reads as held too: the two keys answer as one.
  EXPECT_TRUE(rt::Input::GetKey(rt::Key::Escape));
  app.Step();
  EXPECT_FALSE(rt::Input::GetKeyDown(rt::Key::Back)) << "held, but not down again";
  rt::InputSystem::Current()->Enqueue({rt::InputEvent::Type::KeyUp, {}, rt::Key::Back});
  app.Step();
  EXPECT_TRUE(rt::Input::GetKeyUp(rt::Key::Back));
  EXPECT_FALSE(rt::Input::GetKey(rt::Key::Back));
}

TEST_F(Routing, BackgroundCancelsAHeldPressWithoutAClick) {
  MakeButton("fire", 100, 100, 200, 200);
  Queue(rt::InputEvent::Type::PointerDown, 150, 150);
  app.Step();
  EXPECT_TRUE(rt::Input::GetMouseButton(0));
  // Pausing ends the held press. The release queued after resuming, at the same spot, must add
  // neither a second up nor a click, so the list holds just one up.
  app.SetPaused(true);
  app.SetPaused(false);
  Queue(rt::InputEvent::Type::PointerUp, 150, 150);
  app.Step();
  EXPECT_EQ(Take(), (V{"fire.down", "fire.up"}));
  EXPECT_FALSE(rt::Input::GetMouseButton(0));
}

}  // namespace
