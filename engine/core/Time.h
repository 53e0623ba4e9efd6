#pragma once
// The game clock. Read like fields; only the App writes them, except timeScale,
// which the game sets. Reset when an App is built.

namespace rt {

struct Time {
  static inline double time = 0;          // scaled seconds since the app started
  static inline double unscaledTime = 0;  // real (or, headless, stepped) seconds
  static inline float deltaTime = 0;      // scaled frame time, real time clamped to 0.333 s
  static inline float unscaledDeltaTime = 0;
  static inline float smoothDeltaTime = 0;  // average of recent scaled frame times
  static inline float timeScale = 1;        // 0 freezes game time; Update still runs
  static inline int frameCount = 0;         // frames begun since start, the current one included
  static constexpr float fixedDeltaTime = 0.02f;
  static constexpr float maximumDeltaTime = 0.333f;

  static float ClampedScale() { return timeScale < 0 ? 0 : timeScale; }
  static void Reset();
  // Starts a frame that lasted `realSeconds` since the previous one.
  static void BeginFrame(float realSeconds);
};

}  // namespace rt
