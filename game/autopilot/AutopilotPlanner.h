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
  static constexpr int kSamples = 7;   // moments looked at, now included
  static constexpr int kFanSize = 36;  // the rings' places around the jet
  rt::Vec2 Wish(const AutopilotSight& sight, rt::Vec2 jet, const PlannerArea& area,
                const PlannerSettings& settings) const;
  // Keeps the hazards that could matter, with their places at each moment.
  void Predict(const AutopilotSight& sight, rt::Vec2 jet, rt::Vec2 jetHalf, const PlannerSettings& settings);
  float Danger(rt::Vec2 jet, rt::Vec2 to, rt::Vec2 jetHalf, const PlannerSettings& settings, float stopAbove,
               bool& hitSoon);
  // The gaps between the jet's volume at `at` and each near hazard's at
  // moment `k`, into gaps_; true if any is inside the margin.
  bool Sweep(rt::Vec2 at, rt::Vec2 jetHalf, int k, float margin);

  // The moments, the same for every place tried: when, how far the jet can
  // have gone by then, and how much a contact then counts.
  struct Moment {
    float time = 0, reach = 0, weight = 0;
  };
  Moment moments_[kSamples];
  rt::Vec2 fan_[kFanSize];  // offsets from the jet, ring by ring
  // The hazards that could matter, a row per moment, so the gaps to all of
  // them are measured in one sweep: their places, their half sizes, and the
  // gaps of the moment being weighed.
  size_t near_ = 0;
  // The sweeps run whole groups of four: the rows are padded with far-away
  // places that are never inside the margin, up to swept_.
  static constexpr size_t kGroup = 4;
  size_t swept_ = 0;
  size_t rowLength_ = 0;  // room in each moment's row: every hazard seen, padded
  std::vector<float> nearX_, nearY_, halfX_, halfY_, gaps_;
  rt::Vec2 last_{};  // the last choice, tried again first
  bool hasLast_ = false;
};

}  // namespace skybolt
