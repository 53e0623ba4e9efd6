#include "game/autopilot/Autopilot.h"

#include <algorithm>

#include "engine/ads/AdNetwork.h"
#include "engine/app/App.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/gameplay/JetFighterDragControl.h"
#include "game/gameplay/PlayerController.h"
#include "game/weapons/RocketManager.h"

namespace skybolt {

namespace {
constexpr const char* kAdClose = "ad_close";
constexpr const char* kRestoreDialog = "playerRestoreDialog";
constexpr const char* kWatchVideo = "WatchVideoToRestore";
constexpr const char* kDecline = "CrossTheRestore";
constexpr const char* kTutorial = "jetTutorialBG";
constexpr const char* kTutorialEnd = "TutorialEnd";
constexpr const char* kRocketButton = "RocketMissileAttack";
constexpr const char* kShieldButton = "shieldBtn";
// The notices of a run, each closed by its Close button.
constexpr const char* kNotices[][2] = {
    {"videoNotAvailableDialog", "videoNotAvailableDialog/Close"},
    {"internetDialog", "internetDialog/Close"},
    {"insufficientCoinDialog", "insufficientCoinDialog/Close"},
    {"congratulationsToEarnCoinDialog", "congratulationsToEarnCoinDialog/Close"},
};
// The menus' way into an endless run, pressed when replaying (the attract
// mode), and what must not be showing then: the player's own business (the
// privacy consent, the tutorial, a notice, the hangar, the quit dialog).
constexpr const char* kMenuPlay = "MainMenuPlay";
constexpr const char* kEndlessMode = "EndlessModeSelected";
constexpr const char* kMenuBusy[] = {"privacyPolicyDialog",   "exitDialog",
                                     "tutorialRightNav",      "tutorialLeftNav",
                                     "tutorialJet",           "videoNotAvailableDialog",
                                     "internetDialog",        "insufficientCoinDialog",
                                     "congratulationsDialog", "jetSelectionMainBg"};
// The HUD buttons a press to grab the jet must not land on.
constexpr const char* kHudButtons[] = {"Pause", kRocketButton, kShieldButton};
// The spots of the jet's volume tried in turn when a press does not catch it
// (a shot may lie over its middle), as fractions of its half height.
constexpr float kGrabSpots[] = {0, -0.5f, 0.5f};
constexpr int kGrabSpotCount = 3;

bool Visible(const char* path) {
  const rt::GameObject* object = rt::World::Current().Find(path);
  return object && object->activeInHierarchy();
}

bool AdOnScreen() {
  const rt::AdNetwork* ads = rt::AdNetwork::Current();
  return ads && ads->ShownAd() != nullptr;
}

rt::Button* ShownButton(const char* path) {
  rt::GameObject* object = rt::World::Current().Find(path);
  rt::Button* button = object ? object->GetComponent<rt::Button>() : nullptr;
  return button && object->activeInHierarchy() && button->IsInteractable() ? button : nullptr;
}

bool RocketReady() {
  if (RocketManager::isRocketMissileLaunched || !ShownButton(kRocketButton)) return false;
  rt::GameObject* manager = rt::World::Current().Find(Constants::rocketManagerName_GO);
  RocketManager* rockets = manager ? manager->GetComponent<RocketManager>() : nullptr;
  return rockets && rockets->rocketCounter > 0;
}

bool InEndlessMode() {
  const GameManager* gm = GameManager::gameManagerInstance();
  return gm && gm->gameMode == GAME_MODE::ENDLESS_MODE;
}
}  // namespace

void Autopilot::ResetStatics() {
  const rt::App* app = rt::App::CurrentOrNull();
  engaged = app && app->Options().autopilot;
  takeContinue = true;
  replay = engaged;
}

void Autopilot::Update() {
  const bool releasing = finger_.IsTapping();
  finger_.Step();
  if (!engaged) {
    finger_.Lift();
    wanted_ = nullptr;
    sight_.Forget();
    return;
  }
  if (releasing) return;
  bool wait = false;
  if (const char* button = ButtonToPress(wait)) {
    const bool startsARun = button == kMenuPlay || button == kEndlessMode;
    PressWhenReady(button, startsARun ? menuWait : reactionTime);
    return;
  }
  if (wait) {
    wanted_ = nullptr;
    finger_.Lift();
    return;
  }
  Fly();
}

void Autopilot::OnDisable() { finger_.Lift(); }

// In the order a player deals with them: an ad covers everything, a notice
// covers its dialog, the continue offer and the tutorial stop the run.
const char* Autopilot::ButtonToPress(bool& wait) {
  if (AdOnScreen()) {
    wait = true;
    return Visible(kAdClose) ? kAdClose : nullptr;  // a rewarded ad offers it once it has paid
  }
  for (const auto& notice : kNotices)
    if (Visible(notice[0])) return notice[1];
  if (Visible(kRestoreDialog)) return ContinueAnswer();
  continueTried_ = false;
  if (Visible(kTutorial)) return kTutorialEnd;
  if (!replay) return nullptr;
  if (Visible("gameCompleteDialog"))
    return ShownButton("gameCompleteDialog/NextLevel") ? "gameCompleteDialog/NextLevel"
                                                       : "gameCompleteDialog/Restart";
  if (Visible("gameOverDialog")) return "gameOverDialog/Restart";
  return MenuButton();
}

const char* Autopilot::MenuButton() const {
  if (Visible(kEndlessMode)) return kEndlessMode;
  if (!Visible(kMenuPlay)) return nullptr;
  for (const char* busy : kMenuBusy)
    if (Visible(busy)) return nullptr;
  return kMenuPlay;
}

// Once its ad has been asked for and the offer is still open, no ad came (its
// notice is closed by now): the offer is declined rather than asked again.
const char* Autopilot::ContinueAnswer() { return takeContinue && !continueTried_ ? kWatchVideo : kDecline; }

bool Autopilot::PressWhenReady(const char* path, float delay) {
  if (wanted_ != path) {
    wanted_ = path;
    wantedFor_ = 0;
  }
  wantedFor_ += rt::Time::unscaledDeltaTime;
  if (wantedFor_ < delay) {
    finger_.Lift();
    return true;
  }
  return Tap(path);
}

bool Autopilot::Tap(const char* path) {
  rt::Button* button = ShownButton(path);
  const rt::RectTransform* rect = button ? button->gameObject().GetComponent<rt::RectTransform>() : nullptr;
  rt::InputSystem* input = rt::InputSystem::Current();
  if (!rect || !input) return false;
  // Whatever lies over the button (a dialog's backdrop) would take the press.
  bool onWidget = false;
  if (input->Raycast(rect->WorldCenter(), onWidget) != &button->gameObject()) return false;
  const bool lifting = finger_.IsDown();
  finger_.Tap(rect->WorldCenter());
  if (lifting) return true;  // the press follows next frame
  wantedFor_ = 0;            // wanted again, it waits another reaction time
  if (path == kWatchVideo) continueTried_ = true;
  return true;
}

void Autopilot::Fly() {
  rt::GameObject* jet = rt::World::Current().FindWithTag(Constants::jetFighterTag);
  const JetFighterDragControl* drag = jet ? jet->GetComponent<JetFighterDragControl>() : nullptr;
  const rt::Collider* volume = jet ? jet->GetComponent<rt::Collider>() : nullptr;
  rt::Camera* camera = rt::Camera::main();
  if (!drag || !volume || !camera || !JetFighterDragControl::isJetDrag || !PlayerController::IsJetActive() ||
      rt::Time::timeScale == 0) {
    wanted_ = nullptr;
    grabAttempt_ = 0;
    planner_.Forget();
    finger_.Lift();
    return;
  }
  const rt::Aabb2D bounds = volume->WorldShape().bounds;
  const rt::Vec2 half = (bounds.max - bounds.min) * 0.5f;
  // The finger's last move reaches the jet only in the next frame: plan from
  // where it is already headed, or the jet would lag and sway.
  const rt::Vec2 jetAt =
      Holding(*drag) ? FingerWorld(*camera) + drag->startDistance.xy() : jet->transform().position().xy();
  const rt::Vec2 centre = (bounds.min + bounds.max) * 0.5f + jetAt - jet->transform().position().xy();
  const float depth = camera->WorldToScreenPoint(jet->transform().position()).z;
  const PlannerArea area = Area(*camera, depth);
  const float bottom = camera->ScreenToWorldPoint({0, static_cast<float>(rt::Screen::height), depth}).y;
  sight_.Look(rt::Time::unscaledDeltaTime, bottom);
  const PlannerSettings settings{fingerSpeed, lookAhead, safetyMargin, homeHeight};
  const Plan plan = planner_.Choose(sight_, centre, half, area, settings);
  if (UseWeapons(plan)) return;
  wanted_ = nullptr;
  if (!finger_.IsDown()) {
    Grab(*jet, *camera);
    return;
  }
  if (!drag->dragging) {  // the press caught something else
    ++grabAttempt_;
    finger_.Lift();
    return;
  }
  grabAttempt_ = 0;
  rt::Vec2 move = plan.target - centre;
  const float step = fingerSpeed * rt::Time::unscaledDeltaTime;
  if (const float length = move.Length(); length > step) move = move * (step / length);
  const rt::Vec2 jetGoal = jetAt + move;
  finger_.MoveTo(ToScreen(*camera, jetGoal - drag->startDistance.xy()));
}

// Presses the jet where the press would reach it: a widget or a shot over the
// spot would take the press instead.
bool Autopilot::Grab(rt::GameObject& jet, rt::Camera& camera) {
  rt::InputSystem* input = rt::InputSystem::Current();
  const rt::Collider* volume = jet.GetComponent<rt::Collider>();
  if (!input || !volume) return false;
  const rt::Aabb2D bounds = volume->WorldShape().bounds;
  const rt::Vec2 centre = (bounds.min + bounds.max) * 0.5f;
  const float halfHeight = (bounds.max.y - bounds.min.y) * 0.5f;
  for (int tries = 0; tries < kGrabSpotCount; ++tries, ++grabAttempt_) {
    const float spot = kGrabSpots[grabAttempt_ % kGrabSpotCount];
    const rt::Vec2 at = ToScreen(camera, {centre.x, centre.y + spot * halfHeight});
    bool onWidget = false;
    if (input->Raycast(at, onWidget) == &jet && !onWidget) {
      finger_.Press(at);
      return true;
    }
  }
  return false;
}

// The shield when even the best place is hit soon; a rocket into a crowd.
// Either costs the finger a few frames off the jet.
bool Autopilot::UseWeapons(const Plan& plan) {
  if (plan.collisionSoon && ShownButton(kShieldButton)) return PressWhenReady(kShieldButton, 0);
  if (wanted_ == kShieldButton && ShownButton(kShieldButton)) return PressWhenReady(kShieldButton, 0);
  if (!InEndlessMode() || !RocketReady()) return false;
  const bool crowd = static_cast<int>(sight_.Enemies().size()) >= rocketCrowd;
  if (crowd || wanted_ == kRocketButton) return PressWhenReady(kRocketButton, 0);
  return false;
}

PlannerArea Autopilot::Area(rt::Camera& camera, float depth) const {
  PlannerArea area;
  const float width = static_cast<float>(rt::Screen::width);
  const float height = static_cast<float>(rt::Screen::height);
  const rt::Vec3 a = camera.ScreenToWorldPoint({sideMargin, height - bottomMargin, depth});
  const rt::Vec3 b = camera.ScreenToWorldPoint({width - sideMargin, topLine, depth});
  area.min = {std::min(a.x, b.x), std::min(a.y, b.y)};
  area.max = {std::max(a.x, b.x), std::max(a.y, b.y)};
  for (const char* name : kHudButtons) {
    const rt::GameObject* button = rt::World::Current().Find(name);
    const rt::RectTransform* rect = button ? button->GetComponent<rt::RectTransform>() : nullptr;
    if (!rect || area.keepOuts == PlannerArea::kMaxKeepOuts) continue;
    rt::Vec3 corners[4];
    rect->GetWorldCorners(corners);
    rt::Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
    for (const rt::Vec3& corner : corners) {
      const rt::Vec3 w = camera.ScreenToWorldPoint({corner.x, corner.y, depth});
      low = {std::min(low.x, w.x), std::min(low.y, w.y)};
      high = {std::max(high.x, w.x), std::max(high.y, w.y)};
    }
    // The jet's centre keeps a jet's size away, so no part of a press on it
    // lands on the button.
    constexpr float kJetReach = 0.9f;
    area.keepOutMin[area.keepOuts] = low - rt::Vec2{kJetReach, kJetReach};
    area.keepOutMax[area.keepOuts] = high + rt::Vec2{kJetReach, kJetReach};
    ++area.keepOuts;
  }
  return area;
}

bool Autopilot::Holding(const JetFighterDragControl& drag) const {
  return finger_.IsDown() && !finger_.IsTapping() && drag.dragging;
}

rt::Vec2 Autopilot::FingerWorld(rt::Camera& camera) const {
  const rt::Vec2 at = finger_.Position();
  return camera.ScreenToWorldPoint({at.x, at.y, 0}).xy();
}

rt::Vec2 Autopilot::ToScreen(rt::Camera& camera, rt::Vec2 world) {
  const rt::Vec3 screen = camera.WorldToScreenPoint({world.x, world.y, Constants::Z_AxisValue});
  return screen.xy();
}

void Autopilot::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("fingerSpeed", fingerSpeed);
  f.Field("lookAhead", lookAhead);
  f.Field("safetyMargin", safetyMargin);
  f.Field("homeHeight", homeHeight);
  f.Field("reactionTime", reactionTime);
  f.Field("sideMargin", sideMargin);
  f.Field("topLine", topLine);
  f.Field("bottomMargin", bottomMargin);
  f.Field("rocketCrowd", rocketCrowd);
  f.Field("menuWait", menuWait);
}

void Autopilot::ReflectStatics(rt::Fields& f) {
  f.Field("engaged", engaged);
  f.Field("takeContinue", takeContinue);
  f.Field("replay", replay);
}

}  // namespace skybolt
