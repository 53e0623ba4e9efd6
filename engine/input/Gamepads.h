#pragma once
// Gamepads: the game controllers plugged in, opened as they arrive and closed as
// they leave (hot-plug), their SDL events turned into the runtime's input
// events: buttons as keys (KeyBindings.h), the left stick as the steering stick.
// A controller pulled out while a button is held lets go of it, and the stick
// centres, so nothing stays pressed.
#include <SDL.h>

#include <functional>
#include <vector>

#include "engine/input/InputEvent.h"

namespace rt {

class Gamepads {
 public:
  using Sink = std::function<void(const InputEvent&)>;
  // The game-controller subsystem must be initialised while this lives.
  explicit Gamepads(Sink sink) : sink_(std::move(sink)) {}
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Handles one SDL event; false when it is not a controller's.
  bool Handle(const SDL_Event& e);
  int Count() const { return static_cast<int>(pads_.size()); }

  // A resting stick rarely reads 0: below this it counts as centred.
  static constexpr float kStickDeadZone = 0.2f;
  static float StickValue(Sint16 raw);

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID id = -1;
    std::vector<Key> held;  // keys this controller holds down
  };
  Pad* Find(SDL_JoystickID id);
  void OnAdded(int deviceIndex);
  void OnRemoved(SDL_JoystickID id);
  void OnButton(SDL_JoystickID id, int button, bool down);
  void OnAxis(int axis, Sint16 value);

  Sink sink_;
  std::vector<Pad> pads_;
  Vec2 stick_{};  // as last sent
};

}  // namespace rt
