#pragma once
// BulletManager: the player's gun. A repeating timed call creates one volley of
// the current fire template above the jet; gun pickups switch the template and
// the interval, and the laser pickup replaces the volleys by a beam hung on the
// jet for 8 s. A volley is one template: a group parent whose children are the
// bullets, laid out (and tilted, for the fans) in the template itself.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/Template.h"

namespace skybolt {

class BulletManager : public rt::Behaviour {
 public:
  // Fire templates indexed by `counter`: 0 normal, 1 5X, 2 7X, 3 10X, 4 unused,
  // 5 the laser beam.
  std::vector<rt::Template> fireList;

 private:
  bool isBulletActive = true;  // shooting allowed

 public:
  bool IsBulletActive() const { return isBulletActive; }
  void SetIsBulletActive(bool value) { isBulletActive = value; }

  // The current mode as the index into fireList; 5 exactly while the laser burns.
  static inline int counter = 0;
  rt::Ref<rt::GameObject> laser;               // the beam while it exists
  rt::Ref<rt::Transform> currentJetTransform;  // set by the jet when it is created
  rt::Ref<rt::Transform> Bossposition;         // kept for the scene data; nothing reads it
  rt::Template projectileTemplate;             // kept for the scene data; nothing reads it

  // Fire intervals, in seconds of game time.
  static constexpr float kFirstShotDelay = 0.1f;
  static constexpr float kNormalInterval = 0.2f;
  static constexpr float kRapidInterval = 0.1f;  // 3X: the normal volley twice as often
  static constexpr float kLaserSeconds = 8;
  static constexpr int kLaserCounter = 5;

  void Awake() override;
  void Start() override;
  void Reflect(rt::Fields& fields) override;
  static void ReflectStatics(rt::Fields& fields);
  static void ResetStatics() { counter = 0; }

  void InitBulletManager();
  void ActiveBullet3X();
  void ActiveBullet5X();
  void ActiveBullet7X();
  void ActiveBullet10X();
  void LaserBullet();
  void CancelTheBulletInvoke();
  void BulletInvokeRepeating();
  void LaserFiring();

 private:
  void SwitchGun(int mode, float interval);
  bool LaserExists() const;
  rt::Routine DestroyLaserAfterDelay();
};

}  // namespace skybolt
