// Steering the jet: the pointer steering keeps its grab offset and survives a
// pause; the screen-space steering refuses moves over the screen's edge.
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/JetFighterControl.h"
#include "game/gameplay/JetFighterDragControl.h"
#include "game/gameplay/PlayerController.h"
#include "tests/game/core/GameCoreFixture.h"

namespace skybolt::test {
namespace {

using Type = rt::InputEvent::Type;

// Steers a jet in world space by sending pointer events through the input system and reading back
// its position. StartDragJet builds a camera, a jet with a collider and the drag control; Pointer
// queues one event and runs a frame so that it takes effect. ScreenOf converts between the two
// spaces, letting a test press on a chosen point of the jet and state its expectations in pixels.
// The second fixture further down calls the handlers of the screen-space control directly instead.
class SteeringTest : public GameCoreFixture {
 protected:
  // The gameplay camera: centred on (-77.5, 10), 11 units half height, so one
  // world unit is 1920 / 22 logical pixels and (-77.5, 10) is the screen centre.
  static constexpr float kPixelsPerUnit = 1920.0f / 22;
  JetFighterDragControl* drag = nullptr;

  void StartDragJet(rt::Vec3 at) {
    StartApp();
    rt::GameObject* cam = rt::World::Current().CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({-77.5f, 10, 0});
    auto* camera = cam->AddComponent<rt::Camera>();
    camera->orthographicSize = 11;
    rt::GameObject* jet = rt::World::Current().CreateObject("jet_1");
    jet->transform().SetPosition(at);
    // The collider is what the pointer has to hit. It reaches 0.7 units from the centre, so a
    // press 0.3 right and 0.4 up still grabs the jet.
    jet->AddComponent<rt::BoxCollider>()->size = {1.4f, 1.4f, 1};
    drag = jet->AddComponent<JetFighterDragControl>();
    drag->mainCamera = camera;
    Frames(1);
  }
  // Screen y grows downwards while world y grows upwards, hence the minus. For example (-77.2,
  // 4.4) gives x = 540 + 0.3 * 87.27 = 566.2 and y = 960 + 5.6 * 87.27 = 1448.7.
  static rt::Vec2 ScreenOf(rt::Vec3 world) {
    return {540 + (world.x + 77.5f) * kPixelsPerUnit, 960 - (world.y - 10) * kPixelsPerUnit};
  }
  void Pointer(Type type, rt::Vec2 at) {
    rt::InputSystem::Current()->Enqueue({type, at});
    Frames(1);
  }
  rt::Vec3 JetPosition() const { return drag->transform().position(); }
};

TEST_F(SteeringTest, GrabbedOffCentreTheJetKeepsItsOffsetAtDepth87) {
  StartDragJet({-77.5f, 4, 87});
  rt::Vec2 grab = ScreenOf({-77.2f, 4.4f, 87});  // right of and above the centre
  Pointer(Type::PointerDown, grab);
  ASSERT_TRUE(drag->dragging);
  // The offset is the jet's position minus the grabbed point: -77.5 + 77.2 = -0.3 and 4 - 4.4 =
  // -0.4. Adding it to the pointer on every move is what avoids a jump.
  EXPECT_NEAR(drag->startDistance.x, -0.3f, 1e-3);
  EXPECT_NEAR(drag->startDistance.y, -0.4f, 1e-3);
  EXPECT_NEAR(JetPosition().x, -77.5f, 1e-3) << "no jump under the finger";

  // Two units right and, as smaller y is higher on the screen, three units up: x goes from -77.5
  // to -75.5 and y from 4 to 7.
  Pointer(Type::PointerMove, grab + rt::Vec2{2 * kPixelsPerUnit, -3 * kPixelsPerUnit});
  EXPECT_NEAR(JetPosition().x, -75.5f, 1e-3);
  EXPECT_NEAR(JetPosition().y, 7, 1e-3);
  EXPECT_FLOAT_EQ(JetPosition().z, 87);

  Pointer(Type::PointerUp, grab);
  Pointer(Type::PointerMove, grab + rt::Vec2{100, 100});
  EXPECT_NEAR(JetPosition().x, -75.5f, 1e-3) << "a released jet stays where it was";
}

// The finger is limited on each axis separately to 0..1080 and 0..1920, so the jet goes on
// following along an edge. The limit applies to the grabbed point and not to the jet's outline.
TEST_F(SteeringTest, AFingerBeyondTheScreenSteersAsIfAtItsEdge) {
  struct Case {
    rt::Vec2 finger;
    rt::Vec2 expectedGrabPoint;  // screen point the jet follows
  };
  const Case cases[] = {
      {{1070, 1900}, {1070, 1900}},  // inside: followed as it is, half the jet may leave the screen
      {{1500, 960}, {1080, 960}},    // right of the screen (a letterbox bar)
      {{-300, 500}, {0, 500}},      {{540, -80}, {540, 0}}, {{540, 2400}, {540, 1920}},
  };
  for (const Case& c : cases) {
    StartDragJet({-77.5f, 10, 87});
    // Pressing exactly on the jet's centre makes the grab offset zero, so the jet's own screen
    // position can be compared with the followed point.
    Pointer(Type::PointerDown, {540, 960});
    Pointer(Type::PointerMove, c.finger);
    rt::Vec2 at = ScreenOf(JetPosition());
    EXPECT_NEAR(at.x, c.expectedGrabPoint.x, 0.05f) << c.finger.x << "," << c.finger.y;
    EXPECT_NEAR(at.y, c.expectedGrabPoint.y, 0.05f) << c.finger.x << "," << c.finger.y;
  }
}

TEST_F(SteeringTest, APauseHoldsTheJetAndKeepsTheGrab) {
  StartDragJet({-77.5f, 10, 87});
  Pointer(Type::PointerDown, {540, 960});
  JetFighterDragControl::isJetDrag = false;  // pause
  Pointer(Type::PointerMove, {700, 960});
  EXPECT_NEAR(JetPosition().x, -77.5f, 1e-3);
  JetFighterDragControl::isJetDrag = true;  // resume, finger still down
  // No new event is sent after the resume. The jet catches up with x = 700 because the held
  // pointer's position is read again in this frame.
  Frames(1);
  EXPECT_NEAR(ScreenOf(JetPosition()).x, 700, 0.05f);

  Pointer(Type::PointerUp, {700, 960});
  JetFighterDragControl::isJetDrag = false;
  // The press lands on the jet itself, so the refusal comes from the pause and not from a miss.
  Pointer(Type::PointerDown, ScreenOf(JetPosition()));
  EXPECT_FALSE(drag->dragging) << "no grab while paused";
}

TEST_F(SteeringTest, AJetHiddenWhileGrabbedLetsGoAndDoesNotFollowAnUnpressedPointerWhenBack) {
  StartDragJet({-77.5f, 10, 87});
  Pointer(Type::PointerDown, {540, 960});
  drag->gameObject().SetActive(false);    // the continue offer hides the jet
  Pointer(Type::PointerUp, {300, 1500});  // the finger lifts elsewhere: the hidden jet is not told
  drag->gameObject().SetActive(true);     // the continue was taken
  // A grab that was still held would carry the jet to about (-74.5, 16.4) here.
  Pointer(Type::PointerMove, {800, 400});
  EXPECT_FALSE(drag->dragging);
  EXPECT_NEAR(JetPosition().x, -77.5f, 1e-3);
  EXPECT_NEAR(JetPosition().y, 10, 1e-3);
}

// Runs the screen-space control on a 200 by 200 widget in a canvas, passing pointer events
// straight to its handlers. The jet must be both active and steerable, so StartWidgetJet turns
// both flags on, and a test that wants them off changes them afterwards.
class ScreenSteeringTest : public GameCoreFixture {
 protected:
  JetFighterControl* control = nullptr;
  rt::RectTransform* rect = nullptr;
  void StartWidgetJet() {
    StartApp();
    rt::GameObject* canvas = rt::World::Current().CreateObject("canvas");
    canvas->AddComponent<rt::RectTransform>();
    canvas->AddComponent<rt::Canvas>();
    rt::GameObject* jet = rt::World::Current().CreateObject("jet_widget", &canvas->transform());
    rect = jet->AddComponent<rt::RectTransform>();
    rect->sizeDelta = {200, 200};
    control = jet->AddComponent<JetFighterControl>();
    Frames(1);
    PlayerController::IsJetActive(true);
    PlayerController::IsJetDrag(true);
  }
  rt::Vec2 Centre() const { return rect->WorldCenter(); }
  rt::PointerEvent At(rt::Vec2 p) const {
    rt::PointerEvent e;
    e.position = p;
    return e;
  }
};

TEST_F(ScreenSteeringTest, MovesByTheFingerAndRefusesAnyCornerOverTheEdge) {
  StartWidgetJet();
  ASSERT_NEAR(Centre().x, 540, 0.01f);
  control->OnBeginDrag(At({540, 960}));
  EXPECT_EQ(logLines_.back(), "Begin Drag");
  // The widget moves by the finger's change since the last event: +100 and -100 take its centre
  // from (540, 960) to (640, 860).
  control->OnDrag(At({640, 860}));
  EXPECT_NEAR(Centre().x, 640, 0.01f);
  EXPECT_NEAR(Centre().y, 860, 0.01f);
  // The step of +460 would put the centre at 1100 and the right corners at 1200, past 1080, so the
  // move is dropped as a whole while the finger position is still remembered.
  control->OnDrag(At({1100, 860}));  // right corners would leave the screen
  EXPECT_NEAR(Centre().x, 640, 0.01f);
  // Counted from the remembered 1100 the step is -50, giving 640 - 50 = 590. Counted from 640 it
  // would be +410 and would be refused again.
  control->OnDrag(At({1050, 860}));  // moves again from the new finger position
  EXPECT_NEAR(Centre().x, 590, 0.01f);
  control->OnEndDrag(At({1050, 860}));
  EXPECT_EQ(logLines_.back(), "End Drag");
}

TEST_F(ScreenSteeringTest, StandsStillUnlessTheJetIsActiveAndMayBeSteered) {
  const bool flags[][2] = {{false, true}, {true, false}, {false, false}};
  for (const auto& f : flags) {
    StartWidgetJet();
    PlayerController::IsJetActive(f[0]);
    PlayerController::IsJetDrag(f[1]);
    control->OnBeginDrag(At({540, 960}));
    control->OnDrag(At({600, 960}));
    EXPECT_NEAR(Centre().x, 540, 0.01f);
    // OnDrag returns before it records the finger, so the position from the start of the drag
    // remains instead of 600.
    EXPECT_EQ(control->lastMousePosition, (rt::Vec2{540, 960})) << "not even the finger is taken";
  }
}

}  // namespace
}  // namespace skybolt::test
