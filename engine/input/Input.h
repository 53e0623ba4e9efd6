#pragma once
// Input: what behaviours ask about the finger and keys during a frame. The
// mouse and touch both act as the one finger (button 0); Escape and the phone's
// back key are Key::Back. "Down" and "Up" hold for the frame the change happened in.
#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"

namespace rt {

class Input {
 public:
  static bool GetKeyDown(Key key);
  static bool GetKey(Key key);
  static bool GetKeyUp(Key key);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  // The finger's position in logical pixels (z is 0).
  static Vec3 mousePosition();
  static int touchCount() { return GetMouseButton(0) ? 1 : 0; }
  // Takes this frame's press and release of a key away from everyone after the
  // caller (a full-screen ad answering the back key, as it would on a phone).
  static void UseKey(Key key);
  // Where the held direction keys and the game controller's left stick point:
  // x right, y up, at most 1 long.
  static Vec2 SteerDirection();
};

}  // namespace rt
