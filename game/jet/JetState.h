#pragma once
// JetState: the player jet's state, in one place for the whole game. The jet
// (PlayerController) and the run's controller write it; hazards, the gun, the
// spawners, the coins and the steering read it. Data and the driver see it
// under the jet's own names (PlayerController.playerHealth, ...), which are
// these values.
namespace skybolt {

struct JetState {
  static inline int hearts = 0;            // hearts left; 3 at the start of every life
  static inline bool shieldOn = false;     // hazards do no damage
  static inline bool magnetOn = false;     // every coin that knows the jet flies to it
  static inline bool reviveGrace = false;  // the grace period after a continue
  static inline bool active = false;       // flying: the gun fires, spawners create, coins follow
  static inline bool screenSteering =
      false;                                // the screen-space steering (JetFighterControl) may move the jet
  static inline bool dragSteering = false;  // the world drag (JetFighterDragControl) may move the jet
  static inline bool untouchable = false;   // cleared at start; nothing reads it

  // As at program load.
  static void Reset() {
    hearts = 0;
    shieldOn = magnetOn = reviveGrace = active = screenSteering = dragSteering = untouchable = false;
  }
};

}  // namespace skybolt
