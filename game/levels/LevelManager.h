#pragma once
// LevelManager: the level run holds every level laid out and switched off;
// this switches on the one the game state's currentLevel names. Past the last
// level it plays the sixth again. On the first run ever the gameplay tutorial
// covers the screen with the jet parked: the level waits for it to be closed,
// so no wave flies into a jet the player cannot steer yet.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace skybolt {

class LevelManager : public rt::Behaviour {
 public:
  std::vector<rt::Ref<rt::GameObject>> gameLevels;  // by level number minus 1

  void Start() override;
  void Update() override;
  void Reflect(rt::Fields& fields) override;

  static constexpr int lastLevelIndex = 5;

 private:
  static bool TutorialPending();
  void ActivateCurrentLevel();

  bool waitingForTutorial_ = false;
};

}  // namespace skybolt
