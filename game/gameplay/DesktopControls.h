#pragma once
// DesktopControls: the keyboard and a game controller as a second way to fly
// the jet, beside the finger. The direction keys and the left stick move the
// jet at a steady speed, kept inside the screen, by the finger's rules: not
// while paused, in the continue offer or once the jet is lost. Fire presses the
// rocket button and Shield the shield button, each only when it can be pressed;
// Pause pauses a run being played and resumes a paused one, as the buttons do.
// It sits on the object of the run's GameContoller.
#include "engine/core/Behaviour.h"

namespace skybolt {

class GameContoller;

class DesktopControls : public rt::Behaviour {
 public:
  float speed = 15;         // world units a second at full deflection
  float screenMargin = 60;  // logical pixels the jet's centre keeps from each edge

  void Update() override;
  void Reflect(rt::Fields& fields) override;

 private:
  void TogglePause(GameContoller& run);
  void Steer(GameContoller& run);
  // Clicks the named button as a finger would, when it is shown and interactable.
  static void PressButton(const char* name);
};

}  // namespace skybolt
