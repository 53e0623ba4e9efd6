#pragma once
// A runtime service driven by the App at fixed points of the frame
// (see App.h for the order). Physics, input, rendering, audio, tweens, the
// bullet pool and the ad network each implement the phases they need.

namespace rt {

enum class Phase {
  Input,     // 1. pointer, keys, app-state events
  Physics,   // 3. fixed steps and contact delivery
  Animate,   // 6. tweens advance
  Render,    // 10. draw (windowed) or screenshot
  FrameEnd,  // after render: per-frame bookkeeping
};

class Subsystem {
 public:
  virtual ~Subsystem() = default;
  virtual const char* Name() const = 0;
  virtual void Run(Phase phase) { (void)phase; }
  // After a scene switch, before the new scene's first frame.
  virtual void OnSceneLoaded() {}
  // The app went to the background (true) or came back (false).
  virtual void OnAppPaused(bool paused) { (void)paused; }
};

}  // namespace rt
