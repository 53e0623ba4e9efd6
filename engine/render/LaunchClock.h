#pragma once
// LaunchClock: milliseconds since the process was launched, as the system counts
// them (so the loading of the program itself is included), for the start-up
// figure: launch to the first frame shown in the window.
namespace rt {

class LaunchClock {
 public:
  // Since the process started; -1 where the system does not tell (10 ms steps on Linux).
  static double MillisecondsSinceLaunch();
};

}  // namespace rt
