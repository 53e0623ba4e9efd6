#include "game/autopilot/AutopilotPlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace skybolt {

namespace {
// The fan of places tried around the jet: rings at these distances, each with
// this many directions, besides staying and the wish itself.
constexpr float kRings[] = {0.8f, 2.0f, 4.0f};
constexpr int kDirections = 12;
// Costs: a unit of distance from the wish, a unit of travel, a contact, and
// the closeness inside the margin. A contact outweighs any wish.
constexpr float kWishCost = 1.0f;
constexpr float kTravelCost = 0.3f;
constexpr float kContactCost = 200;
constexpr float kCloseCost = 150;
// Keeping to the last choice is worth this much: a new choice every frame
// would zigzag the jet and carry out no plan at all.
constexpr float kKeepCost = 1.5f;
// Once the jet is this near its last choice, that plan is carried out: kept on
// regardless, it parked the jet for good beside an enemy it was meant to line
// up under (nearer the wish than the keeping is worth), and levels whose last
// enemies hold still never ended.
constexpr float kArrived = 0.25f;
// What is "soon" for a contact that calls for the shield.
constexpr float kSoon = 0.34f;
// Goodies farther than this are not worth a detour.
constexpr float kGoodyReach = 8;
// Enemies this far above the jet are worth lining up under.
constexpr float kEnemyClearance = 1.5f;
constexpr size_t kExpectedHazards = 512;
// How far a wish is lifted at a time out of a place the jet must keep out of.
constexpr float kLiftStep = 0.25f;
// Where the padding of the planner's rows lies: no margin reaches it.
constexpr float kFarAway = 1e30f;

bool Inside(rt::Vec2 p, rt::Vec2 min, rt::Vec2 max) {
  return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
}

// Distance from `p` to the segment a..b.
float SegmentDistance(rt::Vec2 p, rt::Vec2 a, rt::Vec2 b) {
  const rt::Vec2 ab = b - a;
  const float length2 = ab.LengthSquared();
  const float t = length2 > 0 ? std::clamp(rt::Dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
  return (a + ab * t - p).Length();
}
}  // namespace

bool PlannerArea::Allows(rt::Vec2 p) const {
  if (!Inside(p, min, max)) return false;
  for (int i = 0; i < keepOuts; ++i)
    if (Inside(p, keepOutMin[i], keepOutMax[i])) return false;
  return true;
}

rt::Vec2 PlannerArea::Clamp(rt::Vec2 p) const {
  return {std::clamp(p.x, min.x, max.x), std::clamp(p.y, min.y, max.y)};
}

AutopilotPlanner::AutopilotPlanner() {
  int n = 0;
  for (float ring : kRings)
    for (int i = 0; i < kDirections; ++i) {
      const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kDirections;
      fan_[n++] = rt::Vec2{std::cos(angle), std::sin(angle)} * ring;
    }
  for (auto* row : {&halfX_, &halfY_, &gaps_}) row->reserve(kExpectedHazards);
  for (auto* rows : {&nearX_, &nearY_}) rows->reserve(kSamples * kExpectedHazards);
}

Plan AutopilotPlanner::Choose(const AutopilotSight& sight, rt::Vec2 jet, rt::Vec2 jetHalf,
                              const PlannerArea& area, const PlannerSettings& settings) {
  Predict(sight, jet, jetHalf, settings);
  const rt::Vec2 wish = Wish(sight, jet, area, settings);
  Plan best{jet, false};
  float bestCost = std::numeric_limits<float>::infinity();
  auto consider = [&](rt::Vec2 candidate, float discount) {
    if (!area.Allows(candidate)) return;
    float cost =
        kWishCost * (candidate - wish).Length() + kTravelCost * (candidate - jet).Length() - discount;
    if (cost >= bestCost) return;
    cost = std::max(cost, 0.0f);
    bool hitSoon = false;
    cost += Danger(jet, candidate, jetHalf, settings, bestCost - cost, hitSoon);
    if (cost < bestCost) {
      bestCost = cost;
      best = {candidate, hitSoon};
    }
  };
  if (hasLast_ && (last_ - jet).Length() > kArrived) consider(last_, kKeepCost);
  consider(jet, 0);
  consider(wish, 0);
  for (const rt::Vec2& offset : fan_) consider(jet + offset, 0);
  last_ = best.target;
  hasLast_ = true;
  return best;
}

// Where the jet would be if nothing threatened it: at the nearest goody it can
// reach, else lined up under the lowest enemy (so the gun hits it), else
// waiting low in the middle.
rt::Vec2 AutopilotPlanner::Wish(const AutopilotSight& sight, rt::Vec2 jet, const PlannerArea& area,
                                const PlannerSettings& settings) const {
  float nearest = kGoodyReach;
  rt::Vec2 wish{};
  bool found = false;
  for (const SeenBody& goody : sight.Goodies()) {
    const float seconds = (goody.position - jet).Length() / settings.speed;
    const rt::Vec2 meet = goody.position + goody.velocity * seconds;
    const float distance = (meet - jet).Length();
    if (distance < nearest && area.Allows(meet)) {
      nearest = distance;
      wish = meet;
      found = true;
    }
  }
  if (found) return wish;
  float bestScore = std::numeric_limits<float>::infinity();
  for (const SeenBody& enemy : sight.Enemies()) {
    const float above = enemy.position.y - jet.y;
    if (above < kEnemyClearance || enemy.position.y > area.max.y + 8) continue;
    const float score = std::fabs(enemy.position.x - jet.x) + 0.3f * above;
    if (score < bestScore) {
      bestScore = score;
      wish = {enemy.position.x + enemy.velocity.x * 0.3f, settings.homeHeight};
      found = true;
    }
  }
  if (!found) wish = {(area.min.x + area.max.x) * 0.5f, settings.homeHeight};
  wish = area.Clamp(wish);
  // Under an enemy beside a HUD button the waiting height is kept out of: the
  // jet lines up above the button instead, or it would never shoot that enemy.
  for (float y = wish.y; !area.Allows(wish) && y <= area.max.y; y += kLiftStep) wish.y = y;
  return area.Allows(wish) ? wish : area.Clamp({wish.x, settings.homeHeight});
}

void AutopilotPlanner::Predict(const AutopilotSight& sight, rt::Vec2 jet, rt::Vec2 jetHalf,
                               const PlannerSettings& settings) {
  // No place tried can bring the jet's volume nearer to a hazard than this.
  const float reach = settings.speed * settings.lookAhead + jetHalf.Length() + settings.margin;
  const float step = settings.lookAhead / (kSamples - 1);
  for (int k = 0; k < kSamples; ++k) {
    const float t = step * k;
    moments_[k] = {t, settings.speed * t, 1 / (1 + 2 * t)};
  }
  rowLength_ = (sight.Hazards().size() + kGroup - 1) / kGroup * kGroup;
  for (auto* row : {&halfX_, &halfY_, &gaps_}) row->resize(rowLength_);
  for (auto* rows : {&nearX_, &nearY_}) rows->resize(kSamples * rowLength_);
  near_ = 0;
  for (const SeenBody& hazard : sight.Hazards()) {
    const rt::Vec2 end = hazard.position + hazard.velocity * settings.lookAhead;
    if (SegmentDistance(jet, hazard.position, end) - hazard.half.Length() > reach) continue;
    halfX_[near_] = hazard.half.x;
    halfY_[near_] = hazard.half.y;
    for (int k = 0; k < kSamples; ++k) {
      const rt::Vec2 at = hazard.position + hazard.velocity * moments_[k].time;
      nearX_[k * rowLength_ + near_] = at.x;
      nearY_[k * rowLength_ + near_] = at.y;
    }
    ++near_;
  }
  swept_ = (near_ + kGroup - 1) / kGroup * kGroup;
  for (size_t i = near_; i < swept_; ++i) {
    halfX_[i] = halfY_[i] = 0;
    for (int k = 0; k < kSamples; ++k) nearX_[k * rowLength_ + i] = nearY_[k * rowLength_ + i] = kFarAway;
  }
}

float AutopilotPlanner::Danger(rt::Vec2 jet, rt::Vec2 to, rt::Vec2 jetHalf, const PlannerSettings& settings,
                               float stopAbove, bool& hitSoon) {
  const rt::Vec2 path = to - jet;
  const float length = path.Length();
  const rt::Vec2 direction = length > 0 ? path / length : rt::Vec2{};
  float cost = 0;
  for (int k = 0; k < kSamples; ++k) {
    const Moment& moment = moments_[k];
    const rt::Vec2 at = jet + direction * std::min(moment.reach, length);
    if (Sweep(at, jetHalf, k, settings.margin))
      for (size_t i = 0; i < near_; ++i) {
        const float gap = gaps_[i];
        if (gap >= settings.margin) continue;
        const float inside = settings.margin - gap;
        cost += moment.weight * kCloseCost * inside * inside;
        if (gap < 0) {
          cost += moment.weight * kContactCost;
          if (moment.time <= kSoon) hitSoon = true;
        }
      }
    if (cost > stopAbove) return cost;
  }
  return cost;
}

// Two plain loops the compiler turns into vector code: the gaps first, then
// whether any lies inside the margin (as the sum counts it: a NaN gap too).
bool AutopilotPlanner::Sweep(rt::Vec2 at, rt::Vec2 jetHalf, int k, float margin) {
  const float* __restrict x = nearX_.data() + k * rowLength_;
  const float* __restrict y = nearY_.data() + k * rowLength_;
  const float* __restrict halfX = halfX_.data();
  const float* __restrict halfY = halfY_.data();
  float* __restrict gaps = gaps_.data();
  const size_t count = swept_;
  for (size_t i = 0; i < count; ++i) {
    const float gapX = std::fabs(at.x - x[i]) - jetHalf.x - halfX[i];
    const float gapY = std::fabs(at.y - y[i]) - jetHalf.y - halfY[i];
    gaps[i] = std::max(gapX, gapY);
  }
  int close = 0;
  for (size_t i = 0; i < count; ++i) close |= !(gaps[i] >= margin);
  return close != 0;
}

}  // namespace skybolt
