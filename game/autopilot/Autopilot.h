#pragma once
// Autopilot: a built-in pilot that plays a run through the pointer, as a
// player's finger would, for benchmarks, soak tests and as an attract mode.
// It grabs the jet and drags it away from enemy bodies, shots and fireballs
// and toward coins and pickups, lines up under enemies, presses the rocket
// and shield buttons when they can be pressed, closes full-screen ads, ends
// the first-run tutorial and answers the continue offer by `takeContinue`.
// With `replay` it starts the next run itself (Restart after a game over,
// NEXT LEVEL after a won level; from the main menu, once the player has dealt
// with its dialogs, Play and then the endless mode): the attract mode.
//
// Every press goes through the input system's queue, like the driver's press,
// move and release, so the routing, the buttons' interactable state and the
// steering rules are the game's own. It draws no random numbers: a seeded run
// with the autopilot replays exactly. One per scene it plays in (both gameplay
// scenes, the main menu and the selection), on "autopilot"; it does nothing
// until engaged (--autopilot, or the driver's `autopilot on`).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/autopilot/AutopilotFinger.h"
#include "game/autopilot/AutopilotPlanner.h"
#include "game/autopilot/AutopilotSight.h"

namespace rt {
class Camera;
class GameObject;
}  // namespace rt

namespace skybolt {

class JetFighterDragControl;

class Autopilot : public rt::Behaviour {
 public:
  float fingerSpeed = 16;     // world units a second (real time) it drags the jet at most
  float lookAhead = 0.3f;     // seconds of the hazards' flight it foresees
  float safetyMargin = 0.4f;  // world units it likes to keep between the jet and a hazard
  float homeHeight = 3;       // world y it waits at for the next enemies
  float reactionTime = 0.4f;  // seconds (real time) before it answers a dialog or an ad
  float sideMargin = 70;      // logical pixels the jet's centre keeps from the sides
  float topLine = 1050;       // logical pixels from the top the jet stays below
  float bottomMargin = 110;   // logical pixels the jet's centre keeps from the bottom
  int rocketCrowd = 4;        // enemies on screen that are worth a rocket
  float menuWait = 3;         // seconds (real time) a menu shows before it starts a run (replay)

  static inline bool engaged = false;      // flying: --autopilot or `autopilot on`
  static inline bool takeContinue = true;  // the continue offer: watch its ad, or decline
  static inline bool replay = false;       // starts the next run itself (attract mode)

  void Update() override;
  void OnDisable() override;
  void Reflect(rt::Fields& fields) override;
  static void ReflectStatics(rt::Fields& fields);
  // Engaged from the start when the app was launched with --autopilot.
  static void ResetStatics();

 private:
  // The button a player would press now (a path for the world's Find), or
  // nullptr when there is none; `wait` is set when the screen asks for no
  // flying either (an ad, a dialog).
  const char* ButtonToPress(bool& wait);
  const char* ContinueAnswer();
  // With replay: Play in the main menu, then the endless mode in the selection,
  // when nothing else is showing; nullptr otherwise.
  const char* MenuButton() const;
  // Presses `path` once it has been wanted for `delay` seconds; true if the
  // finger was used this frame.
  bool PressWhenReady(const char* path, float delay);
  bool Tap(const char* path);
  void Fly();
  bool Grab(rt::GameObject& jet, rt::Camera& camera);
  bool UseWeapons(const Plan& plan);
  PlannerArea Area(rt::Camera& camera, float depth) const;
  // The finger holds the jet (its press caught it).
  bool Holding(const JetFighterDragControl& drag) const;
  rt::Vec2 FingerWorld(rt::Camera& camera) const;
  static rt::Vec2 ToScreen(rt::Camera& camera, rt::Vec2 world);

  AutopilotFinger finger_;
  AutopilotSight sight_;
  AutopilotPlanner planner_;
  const char* wanted_ = nullptr;  // the button being reached for
  float wantedFor_ = 0;           // seconds it has been wanted
  bool continueTried_ = false;    // the ad of this continue offer was asked for
  int grabAttempt_ = 0;           // presses on the jet that did not catch it
};

}  // namespace skybolt
