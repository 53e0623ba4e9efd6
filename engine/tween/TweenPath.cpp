/*
 * Moves an object along a polyline whose corners are measured once, at the first Advance after a
 * start or restart. Enabling puts the path on the current TweenRunner's list, and the runner then
 * calls Advance every animate phase. Each call turns elapsed time into progress, eased progress, a
 * distance and finally a point.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/tween/TweenRunner.h"

namespace rt {

std::span<const char* const> EnumNames(PathLoop) {
  static const char* const names[] = {"Restart", "Yoyo"};
  return names;
}

void TweenPath::OnEnable() {
  runner_ = TweenRunner::Current();
  if (runner_) runner_->AddPath(*this);
}

void TweenPath::OnDisable() {
  // The runner keeps a raw pointer to this path, so it must be taken off the list before the
  // object goes. Clearing runner_ makes a second call, as from OnDestroy, do nothing.
  if (runner_) runner_->RemovePath(*this);
  runner_ = nullptr;
}

void TweenPath::OnDestroy() { OnDisable(); }

void TweenPath::Restart() {
  // Only the flags change here; the next Advance rebuilds the path from wherever the object then
  // stands.
  started_ = false;
  complete_ = false;
}

void TweenPath::BuildPath() {
  path_.clear();
  lengths_.clear();
  path_.push_back(transform().position());
  path_.insert(path_.end(), points.begin(), points.end());
  float total = 0;
  lengths_.push_back(0);
  // Running totals: a start at (0, 0) with points (3, 4) and (3, 10) gives lengths 0, 5, 11.
  for (size_t i = 1; i < path_.size(); ++i) lengths_.push_back(total += Distance(path_[i - 1], path_[i]));
  elapsed_ = 0;
  run_ = 0;
  started_ = true;
}

Vec3 TweenPath::PointAt(float distance) const {
  // Finds the first corner beyond the distance. With lengths 0, 5, 11 and distance 8 that is index
  // 2, and t = (8 - 5) / 6 = 0.5, halfway along the second segment.
  auto it = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
  if (it == lengths_.end()) return path_.back();
  size_t i = size_t(it - lengths_.begin());  // segment i-1 -> i
  float span = lengths_[i] - lengths_[i - 1];
  float t = span > 0 ? (distance - lengths_[i - 1]) / span : 1.0f;
  return Lerp(path_[i - 1], path_[i], t);
}

void TweenPath::Advance(float dt) {
  if (complete_ || !isActiveAndEnabled()) return;
  if (!started_) BuildPath();
  elapsed_ += dt;
  bool runEnded = duration <= 0 || elapsed_ >= duration;
  float progress = runEnded ? 1.0f : elapsed_ / duration;
  // Odd runs of a Yoyo path feed the curve falling progress, so they retrace the outward motion
  // exactly, easing included.
  bool backwards = loopType == PathLoop::Yoyo && run_ % 2 == 1;
  float eased = Evaluate(ease, backwards ? 1 - progress : progress);
  Vec3 before = transform().position();
  Vec3 now = PointAt(eased * lengths_.back());
  transform().SetPosition(now);
  // A step too short to have a direction keeps the old heading. The angle is 0 when moving up and
  // -90 when moving right.
  if (orientToPath && (now - before).xy().LengthSquared() > 1e-12f) {
    Vec2 d = (now - before).xy();
    transform().SetEulerAngles({0, 0, std::atan2(-d.x, d.y) * kRad2Deg});
  }
  if (!runEnded) return;
  ++run_;
  if (loops >= 0 && run_ >= loops) {
    // Set before the completion runs, so that a callback calling Restart is not overruled
    // afterwards.
    complete_ = true;
    RunCompletion();
    return;
  }
  // Carries the surplus into the next run: with duration 1, an elapsed 1.05 goes on from 0.05.
  elapsed_ = duration > 0 ? std::fmod(elapsed_, duration) : 0;
}

void TweenPath::RunCompletion() {
  if (onComplete_) onComplete_();
  if (onCompleteOperation.empty()) return;
  GameObject* target = onCompleteTarget ? onCompleteTarget.Get() : &gameObject();
  std::string_view name = onCompleteOperation;
  std::string_view className;
  if (auto dot = name.find('.'); dot != std::string_view::npos) {
    className = name.substr(0, dot);
    name = name.substr(dot + 1);
  }
  // Without a class name, the first behaviour that has the operation gets it.
  for (const auto& c : target->components()) {
    if (!className.empty() && c->TypeName() != className) continue;
    auto* b = dynamic_cast<Behaviour*>(c.get());
    if (!b) continue;
    if (const Operation* op = FindOperation(*b, name)) {
      op->invoke(*b, OperationArg{});
      return;
    }
  }
  Error("TweenPath on {}: no operation {} on {}", gameObject().name(), onCompleteOperation, target->name());
}

void TweenPath::Reflect(Fields& f) {
  Behaviour::Reflect(f);
  f.Field("points", points);
  f.Field("duration", duration);
  f.Field("ease", ease);
  f.Field("loops", loops);
  f.Field("loopType", loopType);
  f.Field("orientToPath", orientToPath);
  f.Field("onCompleteTarget", onCompleteTarget);
  f.Field("onCompleteOperation", onCompleteOperation);
}

}  // namespace rt
