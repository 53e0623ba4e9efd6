#pragma once
// ScreenTransitions: how the picture eases into a scene change and a dialog
// opening. The state changes at once as always (the driver and the game see
// the new scene and the open dialog on the frame they happen); only what is
// drawn follows: a new scene fades up from black, a dialog's dimmed backdrop
// fades in while its content rises into place. Reduced motion turns both off.
// Timed on unscaled time, so a paused run's dialog pops as any other, and a
// headless screenshot shows the same frame a window would.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rt {

class GameObject;
class RenderContext;

class ScreenTransitions {
 public:
  static constexpr double kSceneFadeSeconds = 0.3;
  static constexpr double kDialogPopSeconds = 0.22;
  // Logical pixels a dialog's content starts below its place.
  static constexpr float kDialogRise = 90;

  // Asked when a transition would start; unset: motion is allowed.
  void SetMotionAllowed(std::function<bool()> allowed) { motionAllowed_ = std::move(allowed); }

  // Notes the state of this frame's layout: how many scenes have been loaded
  // and which dialogs are open, at unscaled time `now`. Idempotent within a frame.
  // While `sceneHeld` (the window still shows the last scene's picture), the
  // new scene's fade waits to begin.
  void Observe(int sceneLoads, const std::vector<GameObject*>& openDialogs, double now,
               bool sceneHeld = false);

  // How a graphic of `dialog` is drawn now: its alpha factor and its shift in
  // logical pixels (the dialog's own backdrop only fades).
  struct Look {
    float alpha = 1;
    Vec2 shift{};
  };
  Look ForDialog(const GameObject& dialog, bool backdrop) const;
  // Whether any dialog is still easing in (else ForDialog is the identity).
  bool DialogsEasing() const { return dialogsEasing_; }
  // The black veil over the whole screen while a new scene fades in.
  void DrawSceneFade(RenderContext& context) const;

 private:
  bool MotionAllowed() const { return !motionAllowed_ || motionAllowed_(); }
  struct Opening {
    Ref<GameObject> dialog;
    double start;
  };
  std::function<bool()> motionAllowed_;
  int sceneLoads_ = 0;  // nothing to fade from before the first scene
  double sceneStart_ = -1e9;
  std::vector<Opening> open_, next_;
  double now_ = 0;
  bool dialogsEasing_ = false;
};

}  // namespace rt
