/*
 * Turns key and stick input into the same actions the touch controls trigger. Each frame it takes
 * the GameContoller from its own object, handles Pause first, then the two weapon buttons, then
 * steering. Buttons are found by object name and their click event is invoked, so the handlers
 * attached to them run as for a touch. Steering writes the jet's position directly.
 */
#include "game/gameplay/DesktopControls.h"

#include <algorithm>

#include "engine/ads/AdNetwork.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "game/gameplay/GameContoller.h"
#include "game/gameplay/JetFighterDragControl.h"
#include "game/gameplay/LostFocusPause.h"
#include "game/gameplay/PlayerController.h"

namespace skybolt {

namespace {
constexpr const char* kRocketButton = "RocketMissileAttack";
constexpr const char* kShieldButton = "shieldBtn";

// Without an ad network there is no ad to wait for, so the keys stay active.
bool AdOnScreen() {
  const rt::AdNetwork* ads = rt::AdNetwork::Current();
  return ads && ads->ShownAd() != nullptr;
}
}  // namespace

void DesktopControls::Update() {
  GameContoller* run = gameObject().GetComponent<GameContoller>();
  // A full-screen ad takes the keys as it takes the finger.
  if (!run || AdOnScreen()) return;
  if (rt::Input::GetKeyDown(rt::Key::Pause)) TogglePause(*run);
  // Checked after the pause key, so Fire or Shield pressed in the same frame is judged by the
  // state TogglePause left.
  if (LostFocusPause::RunIsPlaying(*run)) {
    if (rt::Input::GetKeyDown(rt::Key::Fire)) PressButton(kRocketButton);
    if (rt::Input::GetKeyDown(rt::Key::Shield)) PressButton(kShieldButton);
  }
  Steer(*run);
}

void DesktopControls::TogglePause(GameContoller& run) {
  const rt::GameObject* dialog = run.pauseDialog.Get();
  if (dialog && dialog->activeSelf())
    run.ResumeOnClick();
  else if (LostFocusPause::RunIsPlaying(run))
    run.PauseOnClick();
}

void DesktopControls::Steer(GameContoller& run) {
  // The step below uses unscaled time, which keeps running during a pause, so a time scale of 0
  // has to be ruled out here.
  if (!JetFighterDragControl::isJetDrag || !PlayerController::IsJetActive() || rt::Time::timeScale == 0)
    return;
  const rt::Vec2 direction = rt::Input::SteerDirection();
  if (direction.LengthSquared() == 0) return;
  rt::GameObject* jet = nullptr;
  for (const rt::Ref<rt::GameObject>& j : run.jetFighters)
    if (j.Get() && j.Get()->activeInHierarchy()) jet = j.Get();
  rt::Camera* camera = rt::Camera::main();
  if (!jet || !camera) return;
  // The finger's speed does not change with power-ups: real time, not game time.
  const float step = speed * rt::Time::unscaledDeltaTime;
  rt::Vec3 p = jet->transform().position();
  // Using the jet's own depth puts both corner points on the plane it flies in, so the pixel
  // margin becomes the right world distance there.
  const float depth = camera->WorldToScreenPoint(p).z;
  const rt::Vec3 low = camera->ScreenToWorldPoint({screenMargin, rt::Screen::height - screenMargin, depth});
  const rt::Vec3 high = camera->ScreenToWorldPoint({rt::Screen::width - screenMargin, screenMargin, depth});
  // std::clamp needs its lower bound first; min and max ensure that whichever way the screen axes
  // map to the world.
  p.x = std::clamp(p.x + direction.x * step, std::min(low.x, high.x), std::max(low.x, high.x));
  p.y = std::clamp(p.y + direction.y * step, std::min(low.y, high.y), std::max(low.y, high.y));
  jet->transform().SetPosition(p);
}

void DesktopControls::PressButton(const char* name) {
  rt::GameObject* object = rt::World::Current().FindAny(name);
  rt::Button* button = object ? object->GetComponent<rt::Button>() : nullptr;
  if (button && object->activeInHierarchy() && button->IsInteractable()) button->onClick.Invoke(*object);
}

void DesktopControls::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("speed", speed);
  f.Field("screenMargin", screenMargin);
}

}  // namespace skybolt
