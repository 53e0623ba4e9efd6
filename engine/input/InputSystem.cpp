#include "engine/input/InputSystem.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/ModuleHost.h"
#include "engine/input/PointerRaycaster.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

namespace rt {

InputSystem::InputSystem(ModuleHost& host) : host_(host) { current_ = this; }

InputSystem::~InputSystem() {
  if (current_ == this) current_ = nullptr;
}

void InputSystem::Run(Phase phase) {
  if (phase != Phase::Input) return;
  pointerDown_ = pointerUp_ = pointerMoved_ = false;
  for (KeyState& k : keys_) k.down = k.up = false;
  if (auto* source = host_.Get<InputEventSource>()) source->PumpEvents();
  // Handlers may queue more (the driver does not, but a behaviour could); those
  // wait for the next frame.
  handling_.swap(queue_);
  for (const InputEvent& e : handling_) Handle(e);
  handling_.clear();
}

void InputSystem::OnAppPaused(bool paused) {
  // The system takes the finger away from a backgrounded app: no click follows.
  if (paused && pointerHeld_) Release(pointer_.position, true);
  // Keys let go of while away never send their release: nothing stays held.
  if (paused) {
    for (KeyState& k : keys_) k.held = 0;
    stick_ = {};
  }
}

void InputSystem::Handle(const InputEvent& e) {
  switch (e.type) {
    case InputEvent::Type::PointerDown:
      Press(e.position);
      break;
    case InputEvent::Type::PointerMove:
      Move(e.position);
      break;
    case InputEvent::Type::PointerUp:
      Release(e.position, false);
      break;
    case InputEvent::Type::KeyDown: {
      KeyState& k = keys_[Index(e.key)];
      if (k.held++ == 0) k.down = true;
      break;
    }
    case InputEvent::Type::KeyUp: {
      KeyState& k = keys_[Index(e.key)];
      if (k.held > 0 && --k.held == 0) k.up = true;
      break;
    }
    case InputEvent::Type::Stick:
      stick_ = e.position;
      break;
  }
}

GameObject* InputSystem::Raycast(Vec2 screen, bool& isWidget) const {
  isWidget = true;
  auto* ui = host_.Get<PointerRaycaster>();
  if (ui)
    if (GameObject* hit = ui->RaycastPointer(screen, false)) return hit;
  isWidget = false;
  if (Camera* camera = Camera::main()) {
    // Volumes live in the x-y plane, so the camera ray meets them at its x-y point.
    Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0});
    if (Collider* hit = OverlapPoint(ray.origin.xy())) return &hit->gameObject();
  }
  isWidget = true;
  GameObject* behind = ui ? ui->RaycastPointer(screen, true) : nullptr;
  isWidget = behind != nullptr;
  return behind;
}

void InputSystem::Press(Vec2 position) {
  if (pointerHeld_) Release(pointer_.position, true);  // a lost release: never two presses at once
  pointerHeld_ = pointerDown_ = true;
  pointer_ = PointerEvent{position, {}, position, 0, false, {}};
  pressTarget_ = Raycast(position, pressOnWidget_);
  pointer_.pointerPress = pressTarget_;
  Send(pressTarget_.Get(), &Behaviour::OnPointerDown);
}

void InputSystem::Move(Vec2 position) {
  if (position != pointer_.position) pointerMoved_ = true;
  pointer_.delta = position - pointer_.position;
  pointer_.position = position;
  if (!pointerHeld_) return;
  if (!pointer_.dragging && (position - pointer_.pressPosition).Length() >= kDragThreshold) {
    pointer_.dragging = true;
    Send(pressTarget_.Get(), &Behaviour::OnBeginDrag);
  }
  if (pointer_.dragging) Send(pressTarget_.Get(), &Behaviour::OnDrag);
}

void InputSystem::Release(Vec2 position, bool cancelled) {
  if (!pointerHeld_) return;
  if (position != pointer_.position) {
    pointer_.delta = position - pointer_.position;
    pointer_.position = position;
  }
  pointerHeld_ = false;
  pointerUp_ = true;
  GameObject* target = pressTarget_.Get();
  Send(target, &Behaviour::OnPointerUp);
  if (!cancelled && target) {
    bool overWidget = false;
    GameObject* under = Raycast(position, overWidget);
    if (under == target && overWidget == pressOnWidget_) Send(target, &Behaviour::OnPointerClick);
  }
  if (pointer_.dragging) Send(target, &Behaviour::OnEndDrag);
  pointer_.dragging = false;
  pressTarget_.Reset();
}

void InputSystem::PressObject(GameObject& target, Vec2 at) {
  PointerEvent event{at, {}, at, 0, false, &target};
  Send(&target, &Behaviour::OnPointerDown, event);
}

void InputSystem::ReleaseObject(GameObject& target, Vec2 at, bool click) {
  PointerEvent event{at, {}, at, 0, false, &target};
  Ref<GameObject> alive = &target;  // the release's handlers may destroy it
  Send(&target, &Behaviour::OnPointerUp, event);
  if (click && alive) Send(alive.Get(), &Behaviour::OnPointerClick, event);
}

void InputSystem::Send(GameObject* target, void (Behaviour::*hook)(const PointerEvent&)) {
  Send(target, hook, pointer_);
}

void InputSystem::Send(GameObject* target, void (Behaviour::*hook)(const PointerEvent&),
                       const PointerEvent& event) {
  if (!target || target->IsDestroying()) return;
  // Handlers may add, remove or disable components: take the list first. They
  // may also move the finger, so each is told the event as it was sent.
  receivers_.clear();
  for (auto& c : target->components())
    if (auto* b = c->AsBehaviour()) receivers_.push_back(b);
  const PointerEvent sent = event;
  for (auto& r : receivers_) {
    Behaviour* b = r.Get();
    if (b && b->isActiveAndEnabled()) (b->*hook)(sent);
  }
}

}  // namespace rt
