#pragma once
// PlayerController: the behaviour on each jet of a gameplay scene. It owns the
// jet's hearts and protective states as class-level flags that hazards, guns,
// spawners and coins read; forwards every contact of the jet to the power-up
// dispatcher; switches the shield, the magnet and the two wingmen; and carries
// out the three endings of a life: destroyed, deactivated (a continue is
// offered) and reactivated (the continue was taken).
//
// Damage is not computed here: every hazard applies the jet hit rule
// (ApplyJetHitRule) when its contact with the jet begins.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace rt {
class Button;
}

namespace skybolt {

class PowerUpManager;
class BulletManager;
class ExplosionManager;
class EnemyManager;
class AlertFireBallManager;

// How one hazard's contact with the jet is judged by the jet hit rule.
struct JetHit {
  bool fatal = false;          // the hazard's own test (most: no heart left)
  bool shieldProtects = true;  // a fireball goes through the shield
  bool shakeCamera = true;     // the branches that shake, shake only when set
};

// Which branch of the jet hit rule a hit took, for the hazard's own additions.
enum class JetHitOutcome {
  Shielded,   // the shield took it: the camera shook, hearts unchanged
  Spared,     // fatal during the grace period after a continue: nothing happened
  Fatal,      // JetDestroyedGameOver was called
  HeartLost,  // one heart less, camera shake, a short shield
};

class PlayerController : public rt::Behaviour {
 public:
  rt::Ref<PowerUpManager> upManager;
  rt::Ref<BulletManager> bulletManager;
  rt::Ref<ExplosionManager> explosionManager;
  rt::Ref<EnemyManager> enemyManager;
  rt::Ref<AlertFireBallManager> alertFireBallManager;
  static inline int playerHealth = 0;             // hearts left; 3 at the start of every life
  std::vector<rt::Ref<rt::GameObject>> smallJet;  // the two wingmen, index 0 and 1
  rt::Ref<rt::GameObject> magneticField;
  rt::Ref<rt::GameObject> shieldField;
  rt::Ref<rt::GameObject> shieldBtn;

 private:
  static inline bool isJetDrag = false;  // the screen-space steering may move the jet
  static inline bool isJetActive = false;

 public:
  static inline bool isPlayerRevive = false;    // the grace period after a continue
  static inline bool isMegnaticEnable = false;  // the magnet is on
  static inline bool isShieldEnable = false;    // hazards do no damage
  static inline bool isUntouchable = false;     // cleared at start; nothing reads it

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
  void PlayerDestroyed();
  void PlayerDeactive();
  void PlayerReactive();

  void ActiveSmallSingleJet();
  void ActiveBothSmallSingleJet();
  void ActiveMagneticField();
  void ActiveShieldBtn();
  void DeActiveShieldBtn();
  void ActiveshieldField();   // from the shield button
  void ActiveshieldField2();  // after a hit; leaves the button alone

  // The jet hit rule, applied by each hazard to `jet` (the object tagged
  // "jet_fighter" its contact began with). A jet without this component, or a
  // scene without a game state, takes no hit.
  static JetHitOutcome ApplyJetHitRule(rt::GameObject& jet, const JetHit& hit);
  // The usual fatal test: fatal once playerHealth is below `fatalBelowHealth`
  // (1 for "no heart left", 2 for the level enemies that kill on the third hit).
  static bool IsFatalHit(int fatalBelowHealth) { return playerHealth < fatalBelowHealth; }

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
  static void SetActive(const rt::Ref<rt::GameObject>& object, bool active);
  rt::Button* ShieldButton() const;
};

}  // namespace skybolt
