#pragma once
// TweenPath: moves its object along authored world points at a constant speed
// (eased over the whole path), from where the object stands when it starts. It
// moves only while enabled: disabling it leaves the object where it is, so a
// script can take over (enabling it again resumes). At the end of its plays it
// runs the operation bound in data ("Class.Operation" or "Operation" on
// onCompleteTarget, this object when unset) and any code callback.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace rt {

class TweenRunner;

enum class PathLoop { Restart, Yoyo };
std::span<const char* const> EnumNames(PathLoop);

class TweenPath : public Behaviour {
 public:
  std::vector<Vec3> points;  // world positions, visited in order
  float duration = 1;        // seconds of scaled time for one run of the path
  Ease ease = Ease::Linear;
  int loops = 1;  // runs of the path; -1 runs for ever
  PathLoop loopType = PathLoop::Restart;
  bool orientToPath = false;  // turn the object's up axis along its way (about z)
  Ref<GameObject> onCompleteTarget;
  std::string onCompleteOperation;

  void OnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }
  // Restarts from the object's current position.
  void Restart();
  bool IsComplete() const { return complete_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Reflect(Fields& fields) override;

 private:
  friend class TweenRunner;
  void Advance(float dt);
  Vec3 PointAt(float distance) const;
  void BuildPath();
  void RunCompletion();

  TweenRunner* runner_ = nullptr;
  std::vector<Vec3> path_;      // start position, then the points
  std::vector<float> lengths_;  // distance along the path at each point
  float elapsed_ = 0;
  int run_ = 0;
  bool started_ = false;
  bool complete_ = false;
  std::function<void()> onComplete_;
};

}  // namespace rt
