#pragma once
// AutopilotPlanner: where the jet should go next. It tries a fixed fan of
// places around the jet (and the place it would like to be: a coin, a
// pickup, under an enemy), flies the jet to each in its mind at the finger's
// speed while the hazards go on along their estimated velocities, and keeps
// the place with the least danger plus distance to that wish. Deterministic:
// the same playfield gives the same choice.
#include <vector>

#include "engine/core/Math.h"
#include "game/autopilot/AutopilotSight.h"

namespace skybolt {

struct PlannerArea {
  rt::Vec2 min{}, max{};  // where the jet's centre may go, world units
  // Places the jet's centre must keep out of (the HUD buttons, so a press to
  // grab the jet never lands on one), world units.
  static constexpr int kMaxKeepOuts = 4;
  rt::Vec2 keepOutMin[kMaxKeepOuts]{}, keepOutMax[kMaxKeepOuts]{};
  int keepOuts = 0;
  bool Allows(rt::Vec2 p) const;
  rt::Vec2 Clamp(rt::Vec2 p) const;
};

struct PlannerSettings {
  float speed = 16;        // world units a second the jet can be dragged
  float lookAhead = 0.3f;  // seconds of the future it looks at
  float margin = 0.3f;     // world units it likes to keep from a hazard
  float homeHeight = 3;    // world y it waits at
};

struct Plan {
  rt::Vec2 target{};           // where the jet's centre should head
  bool collisionSoon = false;  // even the best place is hit within a third of a second
};

class AutopilotPlanner {
 public:
  AutopilotPlanner();
  // Drops the last choice (the jet was let go, or came back elsewhere).
  void Forget() { hasLast_ = false; }

  // `jet` and `jetHalf`: the jet's volume. It dodges under the shield too: the
  // shield's end cannot be seen coming, and the moment it ends is when a
  // careless jet is lost.
  Plan Choose(const AutopilotSight& sight, rt::Vec2 jet, rt::Vec2 jetHalf, const PlannerArea& area,
              const PlannerSettings& settings);

 private:
  static constexpr int kSamples = 7;  // moments looked at, now included
  rt::Vec2 Wish(const AutopilotSight& sight, rt::Vec2 jet, const PlannerArea& area,
                const PlannerSettings& settings) const;
  // Keeps the hazards that could matter, with their places at each moment.
  void Predict(const AutopilotSight& sight, rt::Vec2 jet, rt::Vec2 jetHalf, const PlannerSettings& settings);
  float Danger(rt::Vec2 jet, rt::Vec2 to, rt::Vec2 jetHalf, const PlannerSettings& settings, float stopAbove,
               bool& hitSoon) const;

  struct Predicted {
    rt::Vec2 half;
    rt::Vec2 at[kSamples];
  };
  std::vector<Predicted> near_;
  rt::Vec2 last_{};  // the last choice, tried again first
  bool hasLast_ = false;
};

}  // namespace skybolt
