// Widgets that game code moves and scales through their transforms: the
// screen-space steering drags a widget by the finger's movement and refuses a
// move that puts a corner off screen; the scale pulses change one axis of a
// widget's local scale. Layout must keep such changes, and the drawn rectangle,
// the corners and the press area must all follow them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/input/PointerEvent.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "tests/support/ScreenTestScene.h"

using namespace screentest;

namespace {

class DragInsideScreen : public rt::Behaviour {
 public:
  rt::Vec2 lastPosition;
  int refused = 0;

  void OnBeginDrag(const rt::PointerEvent& e) override { lastPosition = e.position; }
  void OnDrag(const rt::PointerEvent& e) override {
    rt::Vec3 before = transform().position();
    transform().SetPosition(before + rt::Vec3(e.position - lastPosition, 0));
    if (!InsideScreen()) {
      transform().SetPosition(before);
      ++refused;
    }
    lastPosition = e.position;
  }

 private:
  bool InsideScreen() const {
    rt::Vec3 corners[4];
    GetComponent<rt::RectTransform>()->GetWorldCorners(corners);
    for (const rt::Vec3& c : corners)
      if (c.x < 0 || c.x >= rt::Screen::width || c.y < 0 || c.y >= rt::Screen::height) return false;
    return true;
  }
};

class MovedWidget : public ::testing::Test {
 protected:
  rt::App app{TestOptions()};
  rt::GameObject* canvas = MakeCanvas();

  void Queue(rt::InputEvent::Type type, float x, float y) {
    rt::InputSystem::Current()->Enqueue({type, {x, y}});
  }
  static bool Lit(rt::SoftwareTarget& shot, int x, int y) { return Rgb(shot.Pixel(x, y)) != 0; }
};

TEST_F(MovedWidget, DragMovesItByTheFingerAndRefusesToCrossTheEdge) {
  auto* jet = MakeWidget("jet", canvas, 440, 1500, 200, 200);  // centre (540, 1600)
  jet->AddComponent<rt::Image>()->sprite = LoadSprite("white_square");
  auto* drag = jet->AddComponent<DragInsideScreen>();
  app.Step();
  rt::Vec3 start = jet->transform().position();
  EXPECT_EQ(start, (rt::Vec3{440, 1500, 0})) << "laid out at the end of a headless frame that drew nothing";

  Queue(rt::InputEvent::Type::PointerDown, 540, 1600);
  Queue(rt::InputEvent::Type::PointerMove, 560, 1600);  // past the drag threshold: the drag begins here
  Queue(rt::InputEvent::Type::PointerMove, 620, 1500);
  app.Step();
  app.Step();  // a frame of layout must not put it back
  rt::Vec3 moved = jet->transform().position();
  EXPECT_NEAR(moved.x - start.x, 60, 1e-3);
  EXPECT_NEAR(moved.y - start.y, -100, 1e-3) << "widget space is screen space: y grows downwards";
  EXPECT_TRUE(Lit(Draw(), 440 + 60 + 5, 1500 - 100 + 5)) << "drawn where it was moved";
  EXPECT_FALSE(Lit(Draw(), 440 + 5, 1695));

  Queue(rt::InputEvent::Type::PointerMove, 620, 1900);  // the bottom edge would be crossed
  app.Step();
  EXPECT_EQ(drag->refused, 1);
  EXPECT_EQ(jet->transform().position(), moved);
  Queue(rt::InputEvent::Type::PointerMove, 670, 1850);  // the finger comes back: moves from here
  app.Step();
  EXPECT_NEAR(jet->transform().position().x - moved.x, 50, 1e-3);
  EXPECT_NEAR(jet->transform().position().y - moved.y, -50, 1e-3);
  Queue(rt::InputEvent::Type::PointerUp, 670, 1850);
  app.Step();
}

TEST_F(MovedWidget, OneAxisOfLocalScaleStretchesTheDrawnRectangleAndThePressArea) {
  auto* bar = MakeWidget("bar", canvas, 300, 300, 200, 100);
  auto* rect = bar->GetComponent<rt::RectTransform>();
  rect->pivot = {0.5f, 0.5f};
  rect->SetAnchoredPosition({400, 350});  // centre stays at (400, 350)
  bar->AddComponent<rt::Image>()->sprite = LoadSprite("white_square");
  app.Step();
  bar->transform().SetLocalScale({2, 1, 1});
  app.Step();

  rt::Vec3 c[4];
  rect->GetWorldCorners(c);
  EXPECT_NEAR(c[0].x, 200, 1e-3);
  EXPECT_NEAR(c[2].x, 600, 1e-3);
  EXPECT_NEAR(c[1].y, 300, 1e-3) << "height unchanged";
  EXPECT_NEAR(c[0].y, 400, 1e-3);
  rt::SoftwareTarget& shot = Draw();
  EXPECT_TRUE(Lit(shot, 205, 350));
  EXPECT_TRUE(Lit(shot, 595, 350));
  EXPECT_FALSE(Lit(shot, 400, 295));
  EXPECT_TRUE(rect->ContainsScreenPoint({590, 350}));
  EXPECT_FALSE(rect->ContainsScreenPoint({610, 350}));
}

}  // namespace
