/*
 * Gives level hazards a lookup of the jet and the shared cost of a hit that is not fatal, leaving
 * the tests for shield and death to the caller.
 */
#include "game/levels/LevelJetHit.h"

#include "engine/core/World.h"
#include "game/core/Constants.h"
#include "game/effects/CameraShake.h"
#include "game/gameplay/GameContoller.h"
#include "game/gameplay/PlayerController.h"

namespace skybolt {

rt::Ref<PlayerController> LevelJetHit::FindJet() {
  rt::GameObject* jet = rt::FindWithTag(Constants::jetFighterTag);
  return jet ? jet->GetComponent<PlayerController>() : nullptr;
}

// A null jet still costs the heart and shakes the camera; just the shield is left out. The heart
// is taken before the row is redrawn.
void LevelJetHit::LoseHeart(PlayerController* jet) {
  PlayerController::playerHealth -= 1;
  CameraShake::start = true;
  if (jet) jet->ActiveshieldField2();
  if (rt::GameObject* gc = rt::Find(Constants::gameControllerName_GO))
    if (GameContoller* controller = gc->GetComponent<GameContoller>()) controller->UpdateHeartImages();
}

}  // namespace skybolt
