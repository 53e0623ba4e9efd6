#pragma once
// TweenRunner: owns and advances the tweens of one App (see Tween.h), and the path
// followers (TweenPath), in the animate phase, in creation order.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace rt {

class TweenPath;

class TweenRunner : public Subsystem {
 public:
  TweenRunner();
  ~TweenRunner() override;
  static TweenRunner* Current() { return current_; }

  const char* Name() const override { return "tween"; }
  void Run(Phase phase) override;
  // Advances every tween by `dt` scaled seconds (times each one's speed).
  void Advance(float dt);

  size_t ActiveCount() const;

  // Used by Tween and TweenPath.
  enum class Kind : uint8_t { Move, Speed };
  struct Setup {
    Kind kind = Kind::Move;
    Transform* target = nullptr;
    uint8_t axes = 0b111;  // x, y, z bits of a move
    Vec3 to{};
    Tween driven;  // the tween whose speed a Speed tween sets
    float toSpeed = 1;
    float duration = 0;
    Ease ease = Ease::Linear;
  };
  Tween Create(const Setup& setup);
  struct Entry;
  Entry* Find(Tween tween);
  const Entry* Find(Tween tween) const;
  void Kill(Tween tween, bool complete);
  int KillTweensOf(const Transform& target);
  void AddPath(TweenPath& path);
  void RemovePath(TweenPath& path);

  struct Entry {
    Setup setup;
    Ref<Transform> target;
    Handle link;  // a second object the tween dies with, if set
    bool linked = false;
    Vec3 from{};
    float fromSpeed = 1;
    float elapsed = 0;
    float speed = 1;
    bool alive = false;
    uint32_t generation = 1;
    std::function<void()> onComplete;
  };

 private:
  bool Step(uint32_t slot, float dt);  // false once the tween has ended
  bool TargetGone(const Entry& e) const;
  void Apply(Entry& e, float progress);
  void Finish(uint32_t slot, bool runCompletion);

  std::vector<Entry> entries_;
  std::vector<uint32_t> free_;
  std::vector<Tween> order_;       // live tweens in creation order
  std::vector<TweenPath*> paths_;  // nullptr where a path left
  static inline TweenRunner* current_ = nullptr;
};

}  // namespace rt
