#pragma once
// InputSystem: handles the frame's input events first thing in the frame.
// Routing: a press goes to the topmost raycast-target widget, else to the world
// collider under the pointer (else to a widget behind the world); the release, drags and the click go to
// whatever got the press (a click only when released over that same object).
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/input/InputEvent.h"
#include "engine/input/PointerEvent.h"

namespace rt {

class ModuleHost;
class Behaviour;

class InputSystem : public Subsystem {
 public:
  // Movement from the press, in logical pixels, before a press becomes a drag.
  static constexpr float kDragThreshold = 10;

  explicit InputSystem(ModuleHost& host);
  ~InputSystem() override;
  const char* Name() const override { return "input"; }
  void Run(Phase phase) override;
  void OnAppPaused(bool paused) override;

  static InputSystem* Current() { return current_; }

  // Queued events are handled, in order, at the start of the next frame.
  void Enqueue(const InputEvent& event) {
    if (event.type != InputEvent::Type::KeyDown && event.type != InputEvent::Type::KeyUp &&
        event.type != InputEvent::Type::Stick)
      lastQueued_ = event.position;
    queue_.push_back(event);
  }
  // Where the pointer will be once the queue is handled.
  Vec2 QueuedPointerPosition() const { return lastQueued_; }

  bool KeyDown(Key key) const { return keys_[Index(key)].down; }
  bool KeyHeld(Key key) const { return keys_[Index(key)].held > 0; }
  bool KeyUp(Key key) const { return keys_[Index(key)].up; }
  void UseKey(Key key) { keys_[Index(key)].down = keys_[Index(key)].up = false; }
  // The game controller's left stick, -1..1 each way, y up.
  Vec2 Stick() const { return stick_; }
  bool PointerDown() const { return pointerDown_; }
  bool PointerHeld() const { return pointerHeld_; }
  bool PointerUp() const { return pointerUp_; }
  // Whether the finger pressed or moved this frame.
  bool PointerUsed() const { return pointerDown_ || pointerMoved_; }
  Vec2 PointerPosition() const { return pointer_.position; }
  // The object that got the current press (empty when none or released).
  GameObject* PressTarget() const { return pressTarget_.Get(); }

  // The press target for a point: widget first, then world. For `tap` and tests.
  GameObject* Raycast(Vec2 screen, bool& isWidget) const;

  // A press and a release of `target` at `at` without the finger: the hooks a
  // tap sends (down; up, then the click when `click`), in that order. How keys
  // press a focused button, so its sounds and rules are a tap's.
  void PressObject(GameObject& target, Vec2 at);
  void ReleaseObject(GameObject& target, Vec2 at, bool click);

 private:
  void Handle(const InputEvent& event);
  void Press(Vec2 position);
  void Move(Vec2 position);
  void Release(Vec2 position, bool cancelled);
  void Send(GameObject* target, void (Behaviour::*hook)(const PointerEvent&));
  void Send(GameObject* target, void (Behaviour::*hook)(const PointerEvent&), const PointerEvent& event);

  ModuleHost& host_;
  std::vector<InputEvent> queue_;
  std::vector<InputEvent> handling_;
  std::vector<Ref<Behaviour>> receivers_;
  PointerEvent pointer_;
  Vec2 lastQueued_{};
  Ref<GameObject> pressTarget_;
  bool pressOnWidget_ = false;
  bool pointerHeld_ = false, pointerDown_ = false, pointerUp_ = false, pointerMoved_ = false;
  // A key is held while any of its sources (a keyboard key, a button) is down.
  struct KeyState {
    int held = 0;
    bool down = false, up = false;
  };
  static int Index(Key key) { return static_cast<int>(key); }
  KeyState keys_[kKeyCount];
  Vec2 stick_{};
  static inline InputSystem* current_ = nullptr;
};

}  // namespace rt
