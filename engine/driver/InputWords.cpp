#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/app/App.h"
#include "engine/core/World.h"
#include "engine/driver/DriverExtensions.h"
#include "engine/driver/DriverLookup.h"
#include "engine/driver/ModuleWords.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyBindings.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace rt {

namespace {

using Args = std::vector<std::string>;
using Json = nlohmann::json;

// A finite number: "nan" or "inf" would put the pointer, and what it drags, nowhere.
bool ParseNumber(const std::string& text, float& out) {
  char* end = nullptr;
  out = std::strtof(text.c_str(), &end);
  return !text.empty() && end && *end == '\0' && std::isfinite(out);
}

InputSystem* System(DriverContext& ctx, const char* word) {
  InputSystem* input = InputSystem::Current();
  if (!input) ctx.Fail(2, std::string(word) + ": no input in this run");
  return input;
}

// Where a finger would touch an object: the centre of a widget's rectangle, or
// the object's position as the main camera sees it.
bool ScreenCentre(GameObject& object, Vec2& out) {
  auto* rect = object.GetComponent<RectTransform>();
  if (rect && object.GetComponentInParent<Canvas>()) {
    // Widgets made since the last frame are placed by the layout.
    if (auto* ui = App::Current().Get<UiSystem>()) ui->Layout();
    out = rect->WorldCenter();
    return true;
  }
  Camera* camera = Camera::main();
  if (!camera) return false;
  Vec3 p = camera->WorldToScreenPoint(object.transform().position());
  out = {p.x, p.y};
  return true;
}

void Tap(DriverContext& ctx, const Args& args) {
  if (args.size() != 1) return ctx.Fail(2, "tap needs one object name");
  InputSystem* input = System(ctx, "tap");
  if (!input) return;
  GameObject* object = ctx.app().GetWorld().Find(args[0]);
  if (!object) return ctx.Fail(2, "tap: no active object " + args[0]);
  Vec2 at;
  if (!ScreenCentre(*object, at)) return ctx.Fail(2, "tap: " + args[0] + " is not on screen (no camera)");
  input->Enqueue({InputEvent::Type::PointerDown, at});
  ctx.RunFrames(1);
  ctx.Then([&ctx, input, at] {
    input->Enqueue({InputEvent::Type::PointerUp, at});
    ctx.RunFrames(1);
  });
}

// `screen NAME`: where `press` must go to touch NAME, so a script can grab the jet
// and drag it. Null for an absent object, as for every expression.
Json ScreenPosition(DriverContext& ctx, const Args& args) {
  if (args.size() != 1) {
    ctx.Fail(2, "expected 'screen NAME'");
    return nullptr;
  }
  GameObject* object = DriverLookup::Object(args[0]);
  if (!object) return nullptr;
  Vec2 at;
  if (!ScreenCentre(*object, at)) {
    ctx.Fail(2, "screen: " + args[0] + " is not on screen (no camera)");
    return nullptr;
  }
  return Json::array({at.x, at.y});
}

void Pointer(DriverContext& ctx, const Args& args, InputEvent::Type type, const char* word) {
  float x = 0, y = 0;
  if (args.size() != 2 || !ParseNumber(args[0], x) || !ParseNumber(args[1], y))
    return ctx.Fail(2, std::string(word) + " needs X Y in logical pixels, as finite numbers");
  if (InputSystem* input = System(ctx, word)) input->Enqueue({type, {x, y}});
}

// After the name: nothing (press and let go in one frame), "down" or "up".
bool EdgeArgs(const Args& args) {
  return args.size() == 1 || (args.size() == 2 && (args[1] == "down" || args[1] == "up"));
}

void PressAndRelease(InputSystem& input, const Args& args, Key key) {
  if (args.size() == 1 || args[1] == "down") input.Enqueue({InputEvent::Type::KeyDown, {}, key});
  if (args.size() == 1 || args[1] == "up") input.Enqueue({InputEvent::Type::KeyUp, {}, key});
}

}  // namespace

void AddInputWords() {
  DriverExtensions::AddCommand("tap", Tap);
  DriverExtensions::AddExpression("screen", ScreenPosition);
  DriverExtensions::AddCommand("press", [](DriverContext& ctx, const Args& args) {
    Pointer(ctx, args, InputEvent::Type::PointerDown, "press");
  });
  DriverExtensions::AddCommand("move", [](DriverContext& ctx, const Args& args) {
    Pointer(ctx, args, InputEvent::Type::PointerMove, "move");
  });
  DriverExtensions::AddCommand("release", [](DriverContext& ctx, const Args& args) {
    if (!args.empty()) return ctx.Fail(2, "release takes no arguments");
    InputSystem* input = System(ctx, "release");
    if (input) input->Enqueue({InputEvent::Type::PointerUp, input->QueuedPointerPosition()});
  });
  // `key NAME` presses and lets go in one frame; `key NAME down|up` holds and lets go.
  DriverExtensions::AddCommand("key", [](DriverContext& ctx, const Args& args) {
    static const std::pair<const char*, Key> kNames[] = {
        {"back", Key::Back},     {"left", Key::Left}, {"right", Key::Right},      {"up", Key::Up},
        {"down", Key::Down},     {"fire", Key::Fire}, {"shield", Key::Shield},    {"pause", Key::Pause},
        {"submit", Key::Submit}, {"next", Key::Next}, {"previous", Key::Previous}};
    const std::pair<const char*, Key>* named = nullptr;
    if (!args.empty())
      for (const auto& n : kNames)
        if (args[0] == n.first) named = &n;
    if (!named || !EdgeArgs(args))
      return ctx.Fail(2,
                      "key needs back, left, right, up, down, fire, shield, pause, submit, next or previous, "
                      "then down or up or nothing");
    if (InputSystem* input = System(ctx, "key")) PressAndRelease(*input, args, named->second);
  });
  // `pad BUTTON [down|up]`: a game controller's button by SDL's name (a, b, start,
  // dpup, ...), through the same table as a real controller's.
  DriverExtensions::AddCommand("pad", [](DriverContext& ctx, const Args& args) {
    const SDL_GameControllerButton button =
        args.empty() ? SDL_CONTROLLER_BUTTON_INVALID : SDL_GameControllerGetButtonFromString(args[0].c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID || !EdgeArgs(args))
      return ctx.Fail(2,
                      "pad needs a controller button (a, b, x, y, back, start, dpup, dpdown, dpleft, "
                      "dpright, ...), then down or up or nothing");
    InputSystem* input = System(ctx, "pad");
    Key key;
    // A button the game does not use does nothing, as on a real controller.
    if (input && KeyForControllerButton(button, key)) PressAndRelease(*input, args, key);
  });
  DriverExtensions::AddCommand("stick", [](DriverContext& ctx, const Args& args) {
    float x = 0, y = 0;
    if (args.size() != 2 || !ParseNumber(args[0], x) || !ParseNumber(args[1], y) || x < -1 || x > 1 ||
        y < -1 || y > 1)
      return ctx.Fail(2, "stick needs X Y, each from -1 to 1 (y up)");
    InputSystem* input = System(ctx, "stick");
    if (input) input->Enqueue({InputEvent::Type::Stick, {x, y}});
  });
  DriverExtensions::AddCommand("app", [](DriverContext& ctx, const Args& args) {
    const bool known = args.size() == 1 && (args[0] == "background" || args[0] == "foreground" ||
                                            args[0] == "unfocus" || args[0] == "focus");
    if (!known) return ctx.Fail(2, "app needs background, foreground, unfocus or focus");
    if (args[0] == "unfocus" || args[0] == "focus")
      ctx.app().SetFocused(args[0] == "focus");
    else
      ctx.app().SetPaused(args[0] == "background");
  });
}

}  // namespace rt
