#pragma once
// The autopilot's words for driver scripts:
//   autopilot on | off             engage it or take the finger off the jet
//   autopilot continue yes | no    take the continue offer (watch its ad) or decline it
//   autopilot replay yes | no      start the next run itself after a game over or a won level
// and the expression `autopilot`: {"engaged": B, "continue": B, "replay": B}.

namespace skybolt {

class AutopilotWords {
 public:
  static void Add();
};

}  // namespace skybolt
