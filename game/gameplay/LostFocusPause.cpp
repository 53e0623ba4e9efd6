#include "game/gameplay/LostFocusPause.h"

#include "engine/app/AppFocus.h"
#include "engine/core/Time.h"
#include "game/gameplay/GameContoller.h"
#include "game/gameplay/JetFighterDragControl.h"
#include "game/gameplay/PlayerController.h"

namespace skybolt {

namespace {
bool IsShowing(const rt::Ref<rt::GameObject>& dialog) {
  const rt::GameObject* go = dialog.Get();
  return go && go->activeSelf();
}
}  // namespace

LostFocusPause::LostFocusPause(GameContoller& controller) : controller_(controller) {
  listener_ = rt::AppFocus::Add([this](bool hasPlayer) {
    if (!hasPlayer) OnPlayerLost();
  });
}

LostFocusPause::~LostFocusPause() { rt::AppFocus::Remove(listener_); }

bool LostFocusPause::RunIsPlaying(const GameContoller& run) {
  // The jet is inactive in the tutorial, during the continue offer and once it
  // is lost; a time scale of 0 is a pause, or an interstitial over one.
  return run.isActiveAndEnabled() && PlayerController::IsJetActive() && rt::Time::timeScale != 0 &&
         !IsShowing(run.pauseDialog) && !IsShowing(run.gameOverDialog) && !IsShowing(run.gameCompleteDialog);
}

void LostFocusPause::OnPlayerLost() {
  if (!RunIsPlaying(controller_)) return;
  // The pause button's steps, without its interstitial count.
  rt::Time::timeScale = 0;
  JetFighterDragControl::isJetDrag = false;
  SetActive(controller_.pauseDialog, true);
}

}  // namespace skybolt
