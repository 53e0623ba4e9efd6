#pragma once
// Button: a click is a press and a release on the same button while it is
// interactable. A click runs the operations bound in data (target object, class,
// operation, optional argument) in order, then the listeners added in code.
// A button that is not interactable still catches presses, so nothing behind it
// gets them, and its graphic is drawn dimmed.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"

namespace rt {

class Graphic;

// One bound operation, as written in data:
//   {"target": "#game_controller", "class": "GameContoller", "operation": "PauseOnClick", "arg": 2}
struct ButtonBinding {
  Ref<GameObject> target;
  std::string className;
  std::string operation;
  OperationArg arg;
};

class ButtonClickedEvent {
 public:
  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  // `source` names the button in error lines.
  void Invoke(const GameObject& source);
  std::vector<ButtonBinding> bindings;

 private:
  std::vector<std::function<void()>> listeners_;
};

class Button : public Behaviour {
 public:
  bool interactable = true;
  ButtonClickedEvent onClick;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  // The corner radius of the focus ring, logical pixels; below 0, half the
  // shorter side, which fits pill-shaped and round buttons.
  float focusRadius = -1;
  // Logical pixels the focus ring keeps inside the button's rectangle on every
  // side, for round art drawn smaller than the area that takes the press.
  float focusInset = 0;

  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
  bool IsPressed() const { return pressed_; }
  // The tint for the button's own graphic in its current state.
  Color CurrentTint() const;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;
  void OnDisable() override { pressed_ = false; }
  void Reflect(Fields& fields) override;

 private:
  bool pressed_ = false;
};

template <>
struct FieldCodec<ButtonBinding> {
  static Json Write(const ButtonBinding& b);
  static bool Read(const Json& j, ButtonBinding& b, BindContext& ctx);
};

template <>
struct FieldCodec<ButtonClickedEvent> {
  static Json Write(const ButtonClickedEvent& e) {
    return FieldCodec<std::vector<ButtonBinding>>::Write(e.bindings);
  }
  static bool Read(const Json& j, ButtonClickedEvent& e, BindContext& ctx) {
    return FieldCodec<std::vector<ButtonBinding>>::Read(j, e.bindings, ctx);
  }
};

}  // namespace rt
