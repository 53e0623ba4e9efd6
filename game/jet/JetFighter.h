#pragma once
// JetFighter: the player jet as the folders below the run see it: the pickups,
// the gun, the hazards and the game state's fatal-hit decision. The jet's class,
// PlayerController, lives with the run above them and is the one implementation.
#include "engine/core/Behaviour.h"

namespace skybolt {

class JetFighter : public rt::Behaviour {
 public:
  // What the pickups and the power-up dispatcher switch on.
  virtual void ActiveSmallSingleJet() = 0;
  virtual void ActiveBothSmallSingleJet() = 0;
  virtual void ActiveMagneticField() = 0;
  virtual void ActiveShieldBtn() = 0;
  // The short shield after a lost heart; leaves the shield button alone.
  virtual void ActiveshieldField2() = 0;
  // The two endings of a fatal hit: the continue offer, or the end of the run.
  virtual void PlayerDeactive() = 0;
  virtual void PlayerDestroyed() = 0;

  // The jet of the running scene (the active object tagged "jet_fighter"), or nullptr.
  static JetFighter* Find();
};

}  // namespace skybolt
