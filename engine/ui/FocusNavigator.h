#pragma once
// FocusNavigator: menus worked with the keys and a game controller. Focus sits
// on one button of the screen or of the topmost open dialog: a button under an
// enabled FocusGroup that is active, interactable and not covered by anything
// drawn over it (a dialog's backdrop covers the screen beneath it). The arrows,
// WASD, the d-pad and the left stick move focus to the nearest button that way,
// Tab and Shift+Tab in reading order (FocusNavigation.h). Enter, Space and the
// controller's A press the focused button with the hooks of a tap, so its sound
// and every rule behind it stay the same; the button looks pressed while the
// key is held and clicks when it is let go. Escape and Back are left alone.
//
// A dialog opening moves focus into it (to its group's firstSelected, else its
// first button in reading order); closing it returns focus to the button that
// had it; coming back to a menu page focuses the button last used there. Focus
// that arrives by itself takes no press for a moment, so keys mashed in a run
// do not answer the dialog the run just opened. The ring shows once a key is
// used and hides as soon as the finger presses or moves; the first key after
// the finger only shows it again. Keys move focus only while some button can
// take it; otherwise they are left to the game (a run's keys steer the jet).
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/render/Rect.h"
#include "engine/ui/FocusNavigation.h"

namespace rt {

class Button;
class GameObject;
class InputSystem;
class RenderContext;
class UiSystem;

class FocusNavigator : public Subsystem {
 public:
  explicit FocusNavigator(UiSystem& ui);
  ~FocusNavigator() override;
  const char* Name() const override { return "focus"; }
  // Input phase, after the input system: the frame's keys. Frame end, after the
  // UI system's layout: focus follows the dialogs the frame opened or closed.
  void Run(Phase phase) override;
  void OnSceneLoaded() override;
  void OnAppPaused(bool paused) override;

  static FocusNavigator* Current() { return current_; }

  // The focused button's object, or nullptr; and whether its ring shows.
  GameObject* Focused() const;
  bool RingShown() const { return keysInUse_ && Focused(); }
  // The buttons that can take focus now, as the last refresh found them.
  const std::vector<Ref<Button>>& Candidates() const { return candidates_; }
  // Updates the candidates and moves focus off a button that can no longer hold
  // it (into a dialog that covered it, back out of one that closed).
  void Refresh();
  // Called by the UI system after every widget is drawn.
  void DrawRing(RenderContext& context);

 private:
  void HandleKeys(InputSystem& input);
  bool StickMove(InputSystem& input, FocusMove& move);
  void Move(FocusMove move);
  void Press(InputSystem& input);
  void Release(InputSystem& input, bool click);
  int IndexOf(const GameObject* object) const;
  GameObject* FirstSelected() const;
  void RememberHidden(GameObject* object);
  GameObject* TakeHidden();
  std::vector<Rect> CandidateRects() const;

  UiSystem& ui_;
  std::vector<Ref<Button>> candidates_;
  Ref<GameObject> focused_;
  std::vector<Ref<GameObject>> covered_;  // focus taken by dialogs, innermost last
  std::vector<Ref<GameObject>> hidden_;   // the last focus of pages now hidden, latest last
  Ref<GameObject> pressing_;              // held down by Enter, Space or A
  bool keysInUse_ = false;                // since the last time the finger was used
  bool stickCentred_ = true;              // the stick moves focus once per push
  float pressGuard_ = 0;                  // seconds until presses count again
  static inline FocusNavigator* current_ = nullptr;
};

}  // namespace rt
