#pragma once
// AutopilotFinger: the autopilot's one finger on the screen. It queues pointer
// events into the input system exactly as the window or the driver's press,
// move and release would, so everything it does goes through the normal
// routing (widgets first, then the world's volumes). Like a real finger it is
// either lifted or down at one place; a tap is a press in one frame and the
// release in the next, as the driver's tap does.
#include "engine/core/Math.h"

namespace skybolt {

class AutopilotFinger {
 public:
  bool IsDown() const { return down_; }
  // A tap's release is still to come next frame.
  bool IsTapping() const { return tapping_; }
  rt::Vec2 Position() const { return position_; }

  // Each of these queues one event for the next frame's input.
  void Press(rt::Vec2 screen);
  void MoveTo(rt::Vec2 screen);
  void Lift();
  // Lifts first when down (this frame), and presses at `screen` otherwise;
  // Step releases it in the next frame.
  void Tap(rt::Vec2 screen);
  // Call once a frame before deciding anything: finishes a tap.
  void Step();

 private:
  rt::Vec2 position_{};
  bool down_ = false;
  bool tapping_ = false;
};

}  // namespace skybolt
