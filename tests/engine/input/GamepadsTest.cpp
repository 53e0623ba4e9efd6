/*
 * Checks how controller and keyboard input become the engine's own input events. For the
 * controller, a test changes the state of a virtual SDL device, Drain passes the resulting SDL
 * events to rt::Gamepads, and whatever that emits is gathered in seen until Take empties it.
 * Calling Take between steps separates the events of one action from those before it. The keyboard
 * test needs no device, since it calls the key lookup directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Gamepads.h"
#include "engine/input/KeyBindings.h"

namespace {

using T = rt::InputEvent::Type;

// A controller plugged in and out through SDL's virtual joystick, its events
// read as the window reads them.
class Gamepad : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    Drain();  // whatever the machine has plugged in
  }
  void TearDown() override {
    // The device is detached and pads destroyed while the SDL subsystem is still up, since both
    // depend on it.
    if (device >= 0) SDL_JoystickDetachVirtual(device);
    pads.reset();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  void PlugIn() {
    // The virtual device has every standard axis and button and no hats. SDL returns its device
    // index, or a negative number on failure.
    device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    Drain();
  }
  void PullOut() {
    SDL_JoystickDetachVirtual(device);
    device = -1;
    Drain();
  }
  // Goes from device index 0 to the instance id to the joystick. SDL finds only opened joysticks
  // this way, so the device must have been opened while PlugIn drained the events.
  SDL_Joystick* Stick() const { return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(0)); }
  void SetButton(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(Stick(), button, down ? 1 : 0);
    Drain();
  }
  void SetAxis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_JoystickSetVirtualAxis(Stick(), axis, value);
    Drain();
  }
  void Drain() {
    // The update turns changes to the virtual device into SDL events, so it comes before the
    // polling. The queue is emptied completely, even when there is no pads to receive the events.
    SDL_JoystickUpdate();
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (pads) pads->Handle(e);
  }
  // Hands over the events gathered so far and leaves the list empty for the next step.
  std::vector<rt::InputEvent> Take() { return std::exchange(seen, {}); }

  std::vector<rt::InputEvent> seen;
  // The callback writes to seen, which is declared first and so exists before pads and outlives
  // it.
  std::unique_ptr<rt::Gamepads> pads =
      std::make_unique<rt::Gamepads>([this](const rt::InputEvent& e) { seen.push_back(e); });
  // Stays at -1 while nothing is attached, which tells TearDown that there is nothing to detach.
  int device = -1;
};

TEST_F(Gamepad, ButtonsArriveAsTheKeysTheyStandFor) {
  PlugIn();
  ASSERT_EQ(pads->Count(), 1) << "hot-plugged";
  struct Case {
    SDL_GameControllerButton button;
    rt::Key key;
  };
  const Case cases[] = {
      {SDL_CONTROLLER_BUTTON_A, rt::Key::Fire},         {SDL_CONTROLLER_BUTTON_B, rt::Key::Shield},
      {SDL_CONTROLLER_BUTTON_START, rt::Key::Pause},    {SDL_CONTROLLER_BUTTON_BACK, rt::Key::Back},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, rt::Key::Up},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, rt::Key::Down},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, rt::Key::Left}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, rt::Key::Right}};
  for (const Case& c : cases) {
    // Each change is drained separately, so a press and its release must give exactly two events,
    // in that order.
    SetButton(c.button, true);
    SetButton(c.button, false);
    const std::vector<rt::InputEvent> got = Take();
    ASSERT_EQ(got.size(), 2u) << SDL_GameControllerGetStringForButton(c.button);
    EXPECT_TRUE(got[0].type == T::KeyDown && got[0].key == c.key);
    EXPECT_TRUE(got[1].type == T::KeyUp && got[1].key == c.key);
  }
  SetButton(SDL_CONTROLLER_BUTTON_X, true);
  EXPECT_TRUE(Take().empty()) << "a button the game does not use";
}

TEST_F(Gamepad, TheLeftStickSteersWithADeadZoneAndYUp) {
  PlugIn();
  SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  // SDL counts down as positive, so the sign is flipped. The ranges are uneven: -32768 must still
  // come out as exactly 1, not slightly more. The last event carries both axes, with x still at 1.
  SetAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed up
  std::vector<rt::InputEvent> got = Take();
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.back().type, T::Stick);
  EXPECT_FLOAT_EQ(got.back().position.x, 1);
  EXPECT_FLOAT_EQ(got.back().position.y, 1);
  // 3000 of 32767 is about 0.09, which falls inside the dead zone and reads as 0.
  SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 3000);  // a resting stick's drift
  got = Take();
  ASSERT_FALSE(got.empty());
  EXPECT_FLOAT_EQ(got.back().position.x, 0);
  SetAxis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
  EXPECT_TRUE(Take().empty()) << "the right stick does nothing";
}

TEST_F(Gamepad, PullingItOutLetsGoOfEverythingItHeld) {
  PlugIn();
  SetButton(SDL_CONTROLLER_BUTTON_A, true);
  SetAxis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
  Take();
  PullOut();
  EXPECT_EQ(pads->Count(), 0);
  const std::vector<rt::InputEvent> got = Take();
  int fireUps = 0;
  // Adds 1 for each release of Fire. SDL may report the button going up as well as the removal,
  // and the two together must give a single release.
  for (const rt::InputEvent& e : got) fireUps += e.type == T::KeyUp && e.key == rt::Key::Fire;
  EXPECT_EQ(fireUps, 1) << "released once, whoever noticed first";
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.back().type, T::Stick);
  EXPECT_EQ(got.back().position, rt::Vec2{}) << "the stick centres";
  PlugIn();
  EXPECT_EQ(pads->Count(), 1) << "and it can come back";
}

TEST_F(Gamepad, ARemovalWithoutReleasesStillLetsGo) {
  // Some drivers report the removal alone: the held button must not stay down.
  PlugIn();
  SetButton(SDL_CONTROLLER_BUTTON_B, true);
  Take();
  SDL_Event removed{};
  removed.cdevice.type = SDL_CONTROLLERDEVICEREMOVED;
  // For a removal, which holds the instance id, not the device index. The device is still
  // attached, so SDL sends no button release of its own and both events must come from Handle.
  removed.cdevice.which = SDL_JoystickGetDeviceInstanceID(0);
  EXPECT_TRUE(pads->Handle(removed));
  const std::vector<rt::InputEvent> got = Take();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_TRUE(got[0].type == T::KeyUp && got[0].key == rt::Key::Shield);
  // The stick event is sent even though the stick was never moved.
  EXPECT_EQ(got[1].type, T::Stick);
}

TEST(KeyBindings, MenuKeysOnTheKeyboard) {
  struct Case {
    SDL_Keycode key;
    Uint16 mod;
    rt::Key expected;
  };
  const Case cases[] = {{SDLK_RETURN, 0, rt::Key::Submit}, {SDLK_KP_ENTER, 0, rt::Key::Submit},
                        {SDLK_TAB, 0, rt::Key::Next},      {SDLK_TAB, KMOD_LSHIFT, rt::Key::Previous},
                        {SDLK_SPACE, 0, rt::Key::Fire},    {SDLK_ESCAPE, 0, rt::Key::Back},
                        {SDLK_w, 0, rt::Key::Up},          {SDLK_LEFT, 0, rt::Key::Left}};
  for (const Case& c : cases) {
    // Starting from Back exposes a lookup that returns true without setting the key, in every case
    // but Escape's. Tab appears twice because Shift turns Next into Previous.
    rt::Key got = rt::Key::Back;
    EXPECT_TRUE(rt::KeyForKeyboard(c.key, c.mod, got) && got == c.expected) << SDL_GetKeyName(c.key);
  }
  rt::Key unused;
  // A key without a binding returns false.
  EXPECT_FALSE(rt::KeyForKeyboard(SDLK_q, 0, unused));
}

}  // namespace
