/*
 * Turns SDL key codes and controller buttons into Keys by a linear search of two constant tables,
 * with Tab settled before the search because its meaning depends on the modifiers.
 */
#include "engine/input/KeyBindings.h"

#include <utility>

namespace rt {

namespace {

// Tab is not here: Shift decides between Next and Previous.
constexpr std::pair<SDL_Keycode, Key> kKeyboard[] = {
    {SDLK_ESCAPE, Key::Back},     {SDLK_AC_BACK, Key::Back}, {SDLK_LEFT, Key::Left},
    {SDLK_a, Key::Left},          {SDLK_RIGHT, Key::Right},  {SDLK_d, Key::Right},
    {SDLK_UP, Key::Up},           {SDLK_w, Key::Up},         {SDLK_DOWN, Key::Down},
    {SDLK_s, Key::Down},          {SDLK_SPACE, Key::Fire},   {SDLK_LSHIFT, Key::Shield},
    {SDLK_RSHIFT, Key::Shield},   {SDLK_p, Key::Pause},      {SDLK_RETURN, Key::Submit},
    {SDLK_KP_ENTER, Key::Submit},
};

constexpr std::pair<int, Key> kController[] = {
    {SDL_CONTROLLER_BUTTON_BACK, Key::Back},        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right}, {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Down},   {SDL_CONTROLLER_BUTTON_A, Key::Fire},
    {SDL_CONTROLLER_BUTTON_B, Key::Shield},         {SDL_CONTROLLER_BUTTON_START, Key::Pause},
};

// `out` is written only on a match, so after false the caller's value is unchanged. The first
// matching row wins: a code listed twice would never reach its second row.
template <class Table, class Code>
bool Lookup(const Table& table, Code code, Key& out) {
  for (const auto& [from, to] : table)
    if (from == code) {
      out = to;
      return true;
    }
  return false;
}

}  // namespace

bool KeyForKeyboard(SDL_Keycode key, Uint16 mod, Key& out) {
  // KMOD_SHIFT covers both Shift keys, so either one gives Previous; other modifiers are ignored,
  // so Ctrl+Tab is still Next.
  if (key == SDLK_TAB) {
    out = (mod & KMOD_SHIFT) ? Key::Previous : Key::Next;
    return true;
  }
  return Lookup(kKeyboard, key, out);
}

bool KeyForControllerButton(int button, Key& out) { return Lookup(kController, button, out); }

}  // namespace rt
