// The pointer steering pattern: a press on a world volume grabs the object, and
// each frame the camera ray through the finger's current position, taken at the
// grab distance, tells where the object goes, keeping the grab offset.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerEvent.h"
#include "engine/physics/BoxCollider.h"
#include "tests/support/ScreenTestScene.h"

using namespace screentest;

namespace {

// The press stores the grab; Update then polls the pointer instead of waiting for drag callbacks,
// so it needs no drag threshold to be passed and follows on frames without events as well.
class GrabAndFollow : public rt::Behaviour {
 public:
  rt::Camera* camera = nullptr;
  bool dragging = false;
  float distance = 0;
  rt::Vec3 offset;

  void OnPointerDown(const rt::PointerEvent&) override {
    // The distance has to be set before FingerPoint is called for the offset, because FingerPoint
    // reads it.
    distance = rt::Distance(transform().position(), camera->transform().position());
    dragging = true;
    offset = transform().position() - FingerPoint();
  }
  void OnPointerUp(const rt::PointerEvent&) override { dragging = false; }
  void Update() override {
    if (!dragging) return;
    rt::Vec3 p = FingerPoint();
    // Only x and y follow the finger. The depth is written as a constant, so the z of the ray
    // point and of the offset has no effect.
    transform().SetPosition({p.x + offset.x, p.y + offset.y, 87});
  }

 private:
  rt::Vec3 FingerPoint() const {
    return camera->ScreenPointToRay(rt::Input::mousePosition()).GetPoint(distance);
  }
};

class WorldDrag : public ::testing::Test {
 protected:
  rt::App app{TestOptions()};
  rt::Camera* camera = MakeCamera(5);  // 192 logical px per unit, centre (540, 960)

  void Queue(rt::InputEvent::Type type, float x, float y) {
    rt::InputSystem::Current()->Enqueue({type, {x, y}});
  }
  // The camera is assigned before the first step because the handlers use the pointer without a
  // null check.
  GrabAndFollow* MakeJet(rt::Vec3 at) {
    auto* jet = rt::CreateObject("jet");
    jet->transform().SetPosition(at);
    jet->AddComponent<rt::BoxCollider>()->size = {1, 1, 1};
    auto* follow = jet->AddComponent<GrabAndFollow>();
    follow->camera = camera;
    app.Step();
    return follow;
  }
};

TEST_F(WorldDrag, GrabbedOffCentreTheObjectKeepsItsOffsetAndMayLeaveTheScreen) {
  // From the centre, x is 540 + 1 * 192 = 732 and y is 960 + 2 * 192 = 1344, since world y grows
  // upwards and screen y downwards.
  GrabAndFollow* jet = MakeJet({1, -2, 87});                      // screen (732, 1344)
  Queue(rt::InputEvent::Type::PointerDown, 732 + 48, 1344 - 48);  // a quarter unit right and up of its centre
  app.Step();
  ASSERT_TRUE(jet->dragging) << "the press reached the volume's behaviour";
  // The offset is object minus finger: 48 / 192 = 0.25, negative on both axes because the finger
  // is right of and above the centre.
  EXPECT_NEAR(jet->offset.x, -0.25f, 1e-4);
  EXPECT_NEAR(jet->offset.y, -0.25f, 1e-4);

  // 192 px right is one unit and 384 px up is two, which takes the jet from (1, -2) to (2, 0).
  Queue(rt::InputEvent::Type::PointerMove, 732 + 48 + 192, 1344 - 48 - 384);
  app.Step();
  EXPECT_EQ(rt::Input::mousePosition(), (rt::Vec3{732 + 48 + 192, 1344 - 48 - 384, 0}));
  rt::Vec3 p = jet->transform().position();
  EXPECT_NEAR(p.x, 2, 1e-3) << "one unit right, with no jump under the finger";
  EXPECT_NEAR(p.y, 0, 1e-3) << "two units up (screen y grows downwards)";
  EXPECT_FLOAT_EQ(p.z, 87);

  Queue(rt::InputEvent::Type::PointerMove, 1070, 1900);  // the corner: half the jet is off screen
  app.Step();
  p = jet->transform().position();
  // This gives about 2.51 across and -5.15 up, so the centre is already below the lower screen
  // edge at -5: nothing clamps the position.
  EXPECT_NEAR(p.x, (1070 - 540) / 192.0f - 0.25f, 1e-3);
  EXPECT_NEAR(p.y, (960 - 1900) / 192.0f - 0.25f, 1e-3);

  Queue(rt::InputEvent::Type::PointerUp, 1070, 1900);
  app.Step();
  EXPECT_FALSE(jet->dragging) << "the release reached the object that got the press, away from it";
}

TEST_F(WorldDrag, TheHeldFingerIsReadEveryFrameAlsoAtTimeScaleZero) {
  GrabAndFollow* jet = MakeJet({0, 0, 87});
  Queue(rt::InputEvent::Type::PointerDown, 540, 960);
  app.Step();
  // The scale drops only after the grab, so the move is what gets handled while frozen. It is 192
  // px up, hence y goes from 0 to 1.
  rt::Time::timeScale = 0;
  Queue(rt::InputEvent::Type::PointerMove, 540, 960 - 192);
  app.Step();
  EXPECT_TRUE(rt::Input::GetMouseButton(0));
  EXPECT_NEAR(jet->transform().position().y, 1, 1e-3)
      << "Update and the pointer run while the game is frozen";
}

}  // namespace
