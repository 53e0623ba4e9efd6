/*
 * Keeps the rocket stock in step between memory, store and HUD text. InitScript loads it at start;
 * a launch or a pickup then changes the counter, saves it and refreshes the text, in that order. A
 * launch needs stock, no rocket marked as launched and at least one template.
 */
#include "game/weapons/RocketManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Fields.h"
#include "game/core/Constants.h"
#include "game/core/PlayerPrefManager.h"
#include "game/jet/JetRun.h"

namespace skybolt {

void RocketManager::Start() { InitScript(); }

void RocketManager::InitScript() {
  // The flag is static and can outlive an instance; clearing it here keeps a leftover true from
  // blocking the first launch.
  isRocketMissileLaunched = false;
  rocketCounter = GetRocketCounterValue();
  SetTextValue();
}

void RocketManager::RocketMissileAttackOnClick() { RocketInstantiate(); }

void RocketManager::RocketInstantiate() {
  if (rocketCounter < 1) return;
  if (isRocketMissileLaunched) return;  // the press is lost, not queued
  // Fewer than four groups in the data: choose among those there are.
  int choices = std::min(kLaunchChoices, static_cast<int>(rocketMissileTemplates.size()));
  // Returns before the flag and the counter change, so an empty list neither blocks later presses
  // nor costs a rocket.
  if (choices < 1) {
    rt::Error("RocketManager: rocketMissileTemplates is empty; the rocket stays in stock");
    return;
  }
  isRocketMissileLaunched = true;
  // With two templates the index is 0 or 1; with six, choices is 4 and the last two are not
  // launched.
  const rt::Template& group = rocketMissileTemplates[static_cast<size_t>(rt::Random::Range(0, choices))];
  rt::Instantiate(group, {kLaunchX, kLaunchY, Constants::Z_AxisValue});
  rocketCounter -= 1;
  SaveRocketCounterToPrefs();
  SetTextValue();
}

void RocketManager::IncrementInRocketMissile() {
  rocketCounter += 1;
  SaveRocketCounterToPrefs();
  SetTextValue();
}

void RocketManager::SetTextValue() {
  if (JetRun* run = gameContoller.Get()) run->SetRocketText(rocketCounter);
}

int RocketManager::GetRocketCounterValue() {
  PlayerPrefManager* prefs = PlayerPrefManager::Instance();
  // Without the store the stock starts at 0, and later changes stay in memory only.
  return prefs ? prefs->GetRocketMissileInPlayerPrefs() : 0;
}

void RocketManager::SaveRocketCounterToPrefs() {
  PlayerPrefManager* prefs = PlayerPrefManager::Instance();
  if (!prefs) return;
  prefs->SetRocketMissileInPlayerPrefs(rocketCounter);
  prefs->PrefDataSave();
}

void RocketManager::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("gameContoller", gameContoller);
  f.Field("rocketMissileTemplates", rocketMissileTemplates);
  f.Field("rocketCounter", rocketCounter);
  f.Operation("RocketMissileAttackOnClick", &RocketManager::RocketMissileAttackOnClick);
  f.Operation("IncrementInRocketMissile", &RocketManager::IncrementInRocketMissile);
}

void RocketManager::ReflectStatics(rt::Fields& f) {
  f.Field("isRocketMissileLaunched", isRocketMissileLaunched);
}

}  // namespace skybolt
