#pragma once
// KeyBindings: which keyboard key and which game-controller button does what
// (the rt::Key each stands for; see InputEvent.h). One table for the window and
// the driver's `pad` word, so a script presses what a player's controller would.
#include <SDL.h>

#include "engine/input/InputEvent.h"

namespace rt {

// False for a key the game does not use. `mod` tells Tab from Shift+Tab.
bool KeyForKeyboard(SDL_Keycode key, Uint16 mod, Key& out);
// False for a button the game does not use (SDL_GameControllerButton values).
bool KeyForControllerButton(int button, Key& out);

}  // namespace rt
