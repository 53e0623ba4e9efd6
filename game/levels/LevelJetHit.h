#pragma once
// LevelJetHit: the steps of the jet hit rule that every level hazard shares
// (level enemies, their shots, the boss and its minions); each hazard keeps its
// own order of tests around them.
#include "engine/core/Ref.h"

namespace skybolt {

class PlayerController;

class LevelJetHit {
 public:
  LevelJetHit() = delete;

  // The jet's component, found by its tag when a hazard starts.
  static rt::Ref<PlayerController> FindJet();
  // A heart less: the camera shakes, the jet is shielded for 5 to 7 s and the
  // hearts are drawn again.
  static void LoseHeart(PlayerController* jet);
};

}  // namespace skybolt
