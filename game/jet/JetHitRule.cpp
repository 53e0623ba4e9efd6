/*
 * Judges one contact against JetState in a fixed order, shield, grace period, death, lost heart,
 * and returns the first outcome that applies.
 */
#include "game/jet/JetHitRule.h"

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/effects/CameraShake.h"
#include "game/jet/JetFighter.h"
#include "game/jet/JetRun.h"

namespace skybolt {

namespace {
void Shake(bool shake) {
  if (shake) CameraShake::start = true;
}
}  // namespace

JetHitOutcome ApplyJetHitRule(rt::GameObject& jet, const JetHit& hit) {
  const bool fatal = hit.IsFatal();
  // With shieldStops false the shield still absorbs a hit that is not fatal; just a fatal one gets
  // through.
  if (JetState::shieldOn && (hit.shieldStops || !fatal)) {
    Shake(hit.shakeOn.shielded);
    return JetHitOutcome::Shielded;
  }
  if (fatal) {
    if (hit.graceSpares && JetState::reviveGrace) return JetHitOutcome::Spared;
    Shake(hit.shakeOn.fatal);
    if (hit.offerContinue)
      if (GameManager* gm = GameManager::gameManagerInstance()) gm->JetDestroyedGameOver<JetFighter>(&jet);
    return JetHitOutcome::Fatal;
  }
  // At the default fatalBelowHealth of 1, a hit on the last heart takes hearts from 1 to 0, and
  // the next unshielded hit is fatal.
  JetState::hearts -= 1;
  Shake(hit.shakeOn.heartLost);
  if (JetFighter* fighter = jet.GetComponent<JetFighter>()) fighter->ActiveshieldField2();
  if (JetRun* run = JetRun::Find()) run->UpdateHeartImages();
  return JetHitOutcome::HeartLost;
}

}  // namespace skybolt
