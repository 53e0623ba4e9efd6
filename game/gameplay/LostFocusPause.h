#pragma once
// LostFocusPause: while it lives, a run that is being played pauses when the
// player looks away (the window loses the focus, or the app goes to the
// background). It opens the pause dialog as the pause button does, but the
// player did not ask for this pause, so it neither shows nor counts toward an
// interstitial. Outside the playing state (tutorial, paused, continue offer,
// game over, level complete) it does nothing. GameContoller holds one.

namespace skybolt {

class GameContoller;

class LostFocusPause {
 public:
  explicit LostFocusPause(GameContoller& controller);
  ~LostFocusPause();
  LostFocusPause(const LostFocusPause&) = delete;
  LostFocusPause& operator=(const LostFocusPause&) = delete;

  // The player looked away: pauses when the run is being played.
  void OnPlayerLost();
  // In the playing state: not the tutorial, paused, the continue offer, game
  // over or level complete.
  static bool RunIsPlaying(const GameContoller& run);

 private:
  GameContoller& controller_;
  int listener_ = 0;
};

}  // namespace skybolt
