/*
 * Runs the jet's life by writing the shared JetState flags, through the static references of the
 * class, and by telling the gun, the spawners and the run's controller to follow. Init fills the
 * hearts and clears the shield and the magnet; PlayerDeactive and PlayerDestroyed switch flying
 * off, and PlayerReactive switches it on again. Timed effects are a flag plus an Invoke by method
 * name, so scheduling and cancelling have to use the same string. The flags are static and outlive
 * the jet object, so they have to be reset by code, not by the object's destruction.
 */
#include "game/gameplay/PlayerController.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/enemies/AlertFireBallManager.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/ExplosionManager.h"
#include "game/gameplay/GameContoller.h"
#include "game/jet/JetHitRule.h"
#include "game/weapons/BulletManager.h"
#include "game/weapons/PowerUpManager.h"

namespace skybolt {

// Publishes this jet before it is needed: PlayerDeactive, PlayerReactive and
// EnemyFireLevelOne::Start all reach it through currentPlayerObject. The grace flag is cleared
// here because a value from an earlier jet would still be standing.
void PlayerController::Awake() {
  isPlayerRevive = false;
  if (BulletManager* gun = bulletManager.Get()) gun->currentJetTransform = &transform();
  if (GameManager* gm = GameManager::gameManagerInstance()) gm->currentPlayerObject = &gameObject();
}

void PlayerController::Start() { Init(); }

// Brings the shared state to the start of a life. The shield button starts out of reach until
// ActiveShieldBtn enables it, and switching the magnet off also drops a pending end of it.
void PlayerController::Init() {
  isShieldEnable = false;
  isUntouchable = false;
  DeActiveShieldBtn();
  DeactiveMagneticField();
  if (PowerUpManager* dispatcher = upManager.Get()) dispatcher->SetPlayerController(this);
  playerHealth = 3;
  // The listener is added once: Start runs once per component.
  if (rt::Button* button = ShieldButton())
    button->onClick.AddListener([self = rt::Ref<PlayerController>(this)] {
      // The listener keeps a Ref and tests it on each press, because the button is a separate
      // object and may outlive the jet.
      if (PlayerController* jet = self.Get()) jet->OnClick();
    });
}

void PlayerController::OnClick() { ActiveshieldField(); }

void PlayerController::OnTriggerEnter(rt::Collider& other) {
  if (PowerUpManager* dispatcher = upManager.Get())
    dispatcher->PowerUpTriggered(other.gameObject().tag(), &other.gameObject());
}

// The ending that can be undone: the jet is switched off, not destroyed, so PlayerReactive can
// bring the same object back. The repeating calls of the gun and the spawners are not cancelled
// here, unlike in PlayerDestroyed; the cleared flags hold them back instead.
void PlayerController::PlayerDeactive() {
  GameManager* gm = GameManager::gameManagerInstance();
  if (gm) gm->canPlayerRestore = false;
  isMegnaticEnable = false;
  isJetActive = false;
  isJetDrag = false;
  if (BulletManager* gun = bulletManager.Get()) gun->SetIsBulletActive(false);
  // A running speed power-up keeps its background speed until its own end.
  rt::Time::timeScale = 1;
  if (ExplosionManager* explosions = explosionManager.Get()) explosions->JetFighterExplosion(&gameObject());
  if (GameContoller* controller = gm ? gm->gm_gameContoller.Get() : nullptr) controller->GameRestore();
  // Comes last, after the explosion has been given the jet to work from.
  if (gm) SetActive(gm->currentPlayerObject, false);
}

// The ending without a return. It cancels the repeating calls of the gun, the enemies and the
// fireball alerts, since no PlayerReactive follows that would need them still running.
void PlayerController::PlayerDestroyed() {
  isMegnaticEnable = false;
  isJetActive = false;
  isJetDrag = false;
  if (BulletManager* gun = bulletManager.Get()) gun->SetIsBulletActive(false);
  rt::Time::timeScale = 1;
  if (ExplosionManager* explosions = explosionManager.Get()) explosions->JetFighterExplosion(&gameObject());
  if (BulletManager* gun = bulletManager.Get()) gun->CancelTheBulletInvoke();
  if (EnemyManager* enemies = enemyManager.Get()) enemies->CancelEnemyTheInvoke();
  if (AlertFireBallManager* alerts = alertFireBallManager.Get()) alerts->CancelTheAllInvoke();
  GameManager* gm = GameManager::gameManagerInstance();
  if (PowerUpManager* dispatcher = gm ? gm->GetPowerUpManager() : nullptr)
    dispatcher->CancelNormalSpeedInvoke();
  if (GameContoller* controller = gm ? gm->gm_gameContoller.Get() : nullptr) controller->GameEndDialog();
  rt::Destroy(gameObject());
  // After Destroy just static members are used, so these steps do not depend on the component. The
  // heart row is redrawn with 3 hearts.
  playerHealth = 3;
  UpdateHeartsOfTheRun();
}

// Undoes PlayerDeactive. The grace flag is set before the jet becomes active, so a fatal contact
// that begins on its return is already spared.
void PlayerController::PlayerReactive() {
  isPlayerRevive = true;
  GameManager* gm = GameManager::gameManagerInstance();
  if (GameContoller* controller = gm ? gm->gm_gameContoller.Get() : nullptr)
    controller->HideDialogsOnRestore();
  if (gm) SetActive(gm->currentPlayerObject, true);
  isJetActive = true;
  isJetDrag = true;
  // The gun's repeating call kept running and fires again at once.
  if (BulletManager* gun = bulletManager.Get()) gun->SetIsBulletActive(true);
  // For 5 seconds the hit rule spares the jet from fatal hits that respect the grace period. A hit
  // that is not fatal still costs a heart during that time.
  Invoke("SetReviveFalse", 5);
  playerHealth = 3;
  UpdateHeartsOfTheRun();
}

// Also drops other pending calls of the same name, so a leftover one cannot end a later grace
// period early.
void PlayerController::SetReviveFalse() {
  isPlayerRevive = false;
  CancelInvoke("SetReviveFalse");
}

void PlayerController::ActiveSmallSingleJet() {
  // The upper bound is exclusive, so the draw is 1 to 9: five odd values pick wingman 1 and four
  // even values pick wingman 0. The draw ignores which wingman is already on, so it may pick an
  // active one and change nothing.
  int draw = rt::Random::Range(1, 10);
  // Both indices have to exist whichever way the draw falls; a list with a single wingman switches
  // on none.
  if (smallJet.size() < 2) return;
  SetActive(draw % 2 == 1 ? smallJet[1] : smallJet[0], true);
}

void PlayerController::ActiveBothSmallSingleJet() {
  for (const auto& wingman : smallJet) SetActive(wingman, true);
}

void PlayerController::ActiveMagneticField() {
  // The end comes after 20 to 24 whole seconds, as the upper bound 25 is exclusive.
  StartTimedField(isMegnaticEnable, magneticField, "DeactiveMagneticField", 20, 25);
}

void PlayerController::DeactiveMagneticField() {
  EndTimedField(isMegnaticEnable, magneticField, "DeactiveMagneticField");
}

void PlayerController::ActiveShieldBtn() {
  if (rt::Button* button = ShieldButton()) button->interactable = true;
}

void PlayerController::DeActiveShieldBtn() {
  if (rt::Button* button = ShieldButton()) button->interactable = false;
}

// A press spends the button: it stays disabled until ActiveShieldBtn enables it again.
void PlayerController::ActiveshieldField() {
  ActiveshieldField2();
  DeActiveShieldBtn();
}

void PlayerController::ActiveshieldField2() {
  // Lasts 5, 6 or 7 seconds. The hit rule calls this after a lost heart, so contacts that follow
  // at once do not take the next heart too.
  StartTimedField(isShieldEnable, shieldField, "DeactiveshieldField", 5, 8);
}

void PlayerController::DeactiveshieldField() {
  EndTimedField(isShieldEnable, shieldField, "DeactiveshieldField");
}

// The magnet and the shield work alike: a class-level flag, a visible field and
// a timed end by name. Any end cancels every pending one, so the first end to
// come due switches the field off, whichever activation scheduled it.
void PlayerController::StartTimedField(bool& flag, const rt::Ref<rt::GameObject>& field, const char* end,
                                       int minSeconds, int maxSecondsExclusive) {
  flag = true;
  SetActive(field, true);
  // A second activation adds an end and does not move the first. With a 7 s shield from 0 s and a
  // 5 s one from 4 s, ends are due at 7 s and 9 s, and the shield goes off at 7 s.
  Invoke(end, static_cast<float>(rt::Random::Range(minSeconds, maxSecondsExclusive)));
}

void PlayerController::EndTimedField(bool& flag, const rt::Ref<rt::GameObject>& field, const char* end) {
  flag = false;
  SetActive(field, false);
  // Without this the unused end would cut a later activation short: in the case of ends due at 7 s
  // and 9 s, a shield started at 8 s would last one second.
  CancelInvoke(end);
}

// The fields left out keep their defaults: the shield stops the hit, the grace period spares the
// jet and a fatal hit offers a continue.
void PlayerController::HazardHit(int fatalBelowHealth) {
  ApplyJetHitRule(gameObject(), JetHit{.fatalBelowHealth = fatalBelowHealth});
}

// Hearts are below INT_MAX in any run, so the hit counts as fatal, and with shieldStops false the
// shield branch is passed over. The grace period still spares the jet.
void PlayerController::FireBallHit() {
  ApplyJetHitRule(gameObject(), JetHit{.fatalBelowHealth = JetHit::kAlwaysFatal, .shieldStops = false});
}

// Call this after playerHealth has changed. It is static because PlayerDestroyed still needs it
// after destroying its own object.
void PlayerController::UpdateHeartsOfTheRun() {
  GameManager* gm = GameManager::gameManagerInstance();
  if (GameContoller* controller = gm ? gm->GetGameContoller() : nullptr) controller->UpdateHeartImages();
}

// Null when the button object is gone or has no Button component; the callers test for it and then
// do nothing.
rt::Button* PlayerController::ShieldButton() const {
  rt::GameObject* go = shieldBtn.Get();
  return go ? go->GetComponent<rt::Button>() : nullptr;
}

// The strings are the names by which data and scripts reach these members, so they stay fixed even
// if a member is renamed.
void PlayerController::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("upManager", upManager);
  f.Field("bulletManager", bulletManager);
  f.Field("explosionManager", explosionManager);
  f.Field("enemyManager", enemyManager);
  f.Field("alertFireBallManager", alertFireBallManager);
  f.Field("smallJet", smallJet);
  f.Field("magneticField", magneticField);
  f.Field("shieldField", shieldField);
  f.Field("shieldBtn", shieldBtn);
  f.Operation("PlayerDestroyed", &PlayerController::PlayerDestroyed);
  f.Operation("PlayerDeactive", &PlayerController::PlayerDeactive);
  f.Operation("PlayerReactive", &PlayerController::PlayerReactive);
  f.Operation("ActiveSmallSingleJet", &PlayerController::ActiveSmallSingleJet);
  f.Operation("ActiveBothSmallSingleJet", &PlayerController::ActiveBothSmallSingleJet);
  f.Operation("ActiveMagneticField", &PlayerController::ActiveMagneticField);
  f.Operation("ActiveShieldBtn", &PlayerController::ActiveShieldBtn);
  f.Operation("DeActiveShieldBtn", &PlayerController::DeActiveShieldBtn);
  f.Operation("ActiveshieldField", &PlayerController::ActiveshieldField);
  f.Operation("ActiveshieldField2", &PlayerController::ActiveshieldField2);
  f.Operation("HazardHit", &PlayerController::HazardHit);
  f.Operation("FireBallHit", &PlayerController::FireBallHit);
  f.Operation("Init", &PlayerController::Init);
  f.Operation("OnClick", &PlayerController::OnClick);
  f.Operation("SetReviveFalse", &PlayerController::SetReviveFalse);
  f.Operation("DeactiveMagneticField", &PlayerController::DeactiveMagneticField);
  f.Operation("DeactiveshieldField", &PlayerController::DeactiveshieldField);
}

void PlayerController::ReflectStatics(rt::Fields& f) {
  f.Field("playerHealth", playerHealth);
  f.Property<bool>(
      "IsJetDrag", [] { return isJetDrag; }, [](const bool& v) { isJetDrag = v; });
  f.Property<bool>(
      "IsJetActive", [] { return isJetActive; }, [](const bool& v) { isJetActive = v; });
  f.Field("isPlayerRevive", isPlayerRevive);
  f.Field("isMegnaticEnable", isMegnaticEnable);
  f.Field("isShieldEnable", isShieldEnable);
  f.Field("isUntouchable", isUntouchable);
}

// Resets the whole of JetState, including dragSteering, which has no alias in this class. Hearts
// become 0, not 3, so a default hit would be fatal (0 < 1) until Init runs.
void PlayerController::ResetStatics() { JetState::Reset(); }

}  // namespace skybolt
