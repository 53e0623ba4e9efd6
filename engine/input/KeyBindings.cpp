#include "engine/input/KeyBindings.h"

namespace rt {

bool KeyForKeyboard(SDL_Keycode key, Uint16 mod, Key& out) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      out = Key::Back;
      return true;
    case SDLK_LEFT:
    case SDLK_a:
      out = Key::Left;
      return true;
    case SDLK_RIGHT:
    case SDLK_d:
      out = Key::Right;
      return true;
    case SDLK_UP:
    case SDLK_w:
      out = Key::Up;
      return true;
    case SDLK_DOWN:
    case SDLK_s:
      out = Key::Down;
      return true;
    case SDLK_SPACE:
      out = Key::Fire;
      return true;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      out = Key::Shield;
      return true;
    case SDLK_p:
      out = Key::Pause;
      return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      out = Key::Submit;
      return true;
    case SDLK_TAB:
      out = (mod & KMOD_SHIFT) ? Key::Previous : Key::Next;
      return true;
    default:
      return false;
  }
}

bool KeyForControllerButton(int button, Key& out) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_BACK:
      out = Key::Back;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      out = Key::Left;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      out = Key::Right;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      out = Key::Up;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      out = Key::Down;
      return true;
    case SDL_CONTROLLER_BUTTON_A:
      out = Key::Fire;
      return true;
    case SDL_CONTROLLER_BUTTON_B:
      out = Key::Shield;
      return true;
    case SDL_CONTROLLER_BUTTON_START:
      out = Key::Pause;
      return true;
    default:
      return false;
  }
}

}  // namespace rt
