#pragma once
// PlayerController: the behaviour on each jet of a gameplay scene. Its
// class-level flags are the jet's state (JetState, under the names the data
// and the driver know); it forwards every contact of the jet to the power-up
// dispatcher; switches the shield, the magnet and the two wingmen; and carries
// out the three endings of a life: destroyed, deactivated (a continue is
// offered) and reactivated (the continue was taken).
//
// Damage is not computed here: every hazard applies the jet hit rule
// (game/jet/JetHitRule.h) when its contact with the jet begins.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/jet/JetFighter.h"
#include "game/jet/JetState.h"

namespace rt {
class Button;
}

namespace skybolt {

class PowerUpManager;
class BulletManager;
class ExplosionManager;
class EnemyManager;
class AlertFireBallManager;

class PlayerController : public JetFighter {
 public:
  rt::Ref<PowerUpManager> upManager;
  rt::Ref<BulletManager> bulletManager;
  rt::Ref<ExplosionManager> explosionManager;
  rt::Ref<EnemyManager> enemyManager;
  rt::Ref<AlertFireBallManager> alertFireBallManager;
  static inline int& playerHealth = JetState::hearts;
  std::vector<rt::Ref<rt::GameObject>> smallJet;  // the two wingmen, index 0 and 1
  rt::Ref<rt::GameObject> magneticField;
  rt::Ref<rt::GameObject> shieldField;
  rt::Ref<rt::GameObject> shieldBtn;

 private:
  static inline bool& isJetDrag = JetState::screenSteering;
  static inline bool& isJetActive = JetState::active;

 public:
  static inline bool& isPlayerRevive = JetState::reviveGrace;
  static inline bool& isMegnaticEnable = JetState::magnetOn;
  static inline bool& isShieldEnable = JetState::shieldOn;
  static inline bool& isUntouchable = JetState::untouchable;

  // The two private flags, read and written as properties.
  static bool IsJetDrag() { return isJetDrag; }
  static void IsJetDrag(bool value) { isJetDrag = value; }
  static bool IsJetActive() { return isJetActive; }
  static void IsJetActive(bool value) { isJetActive = value; }

  void Awake() override;
  void Start() override;
  void OnTriggerEnter(rt::Collider& other) override;

  // The three endings of a life. PlayerDestroyed and PlayerDeactive are reached
  // only through GameManager::JetDestroyedGameOver.
  void PlayerDestroyed() override;
  void PlayerDeactive() override;
  void PlayerReactive();

  void ActiveSmallSingleJet() override;
  void ActiveBothSmallSingleJet() override;
  void ActiveMagneticField() override;
  void ActiveShieldBtn() override;
  void DeActiveShieldBtn();
  void ActiveshieldField();            // from the shield button
  void ActiveshieldField2() override;  // after a hit; leaves the button alone

  // Hits for scripts and tests, through the normal rule on this jet: a hazard
  // that is fatal below `fatalBelowHealth` hearts, and a fireball (fatal unless
  // in the grace period, shield or not).
  void HazardHit(int fatalBelowHealth);
  void FireBallHit();

  void Reflect(rt::Fields& fields) override;
  static void ReflectStatics(rt::Fields& fields);
  static void ResetStatics();

 private:
  void Init();
  void OnClick();
  void SetReviveFalse();
  void DeactiveMagneticField();
  void DeactiveshieldField();
  void StartTimedField(bool& flag, const rt::Ref<rt::GameObject>& field, const char* end, int minSeconds,
                       int maxSecondsExclusive);
  void EndTimedField(bool& flag, const rt::Ref<rt::GameObject>& field, const char* end);
  static void UpdateHeartsOfTheRun();
  rt::Button* ShieldButton() const;
};

}  // namespace skybolt
