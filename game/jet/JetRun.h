#pragma once
// JetRun: the run's controller as the jet, its pickups and the hazards see it:
// the heart row, the coin count and the rocket count on screen. The run's
// controller, GameContoller, lives above them and is the one implementation.
#include "engine/core/Behaviour.h"

namespace skybolt {

class JetRun : public rt::Behaviour {
 public:
  virtual void UpdateHeartImages() = 0;
  virtual void AddCoins() = 0;
  virtual void SetRocketText(int rocketCounter) = 0;

  // The run's controller of the running scene, by its fixed object name, or nullptr.
  static JetRun* Find();
};

}  // namespace skybolt
