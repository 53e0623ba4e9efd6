#pragma once
// Tween: a handle to an eased change over time, run by the App's TweenRunner in
// the animate phase (after Update, timed calls and routines) on scaled time, so
// time scale 0 holds every tween. A handle is a small value: copy it freely; it
// reads as inactive once its tween has completed or been killed.
//
//   rt::Tween::MoveTo(transform(), target, d / speed, rt::Ease::Linear)
//       .OnComplete([self = rt::Ref<EnemyMovements>(this)] { if (self) self->ReturnToStartPosition(); });
//
// A move captures its start when it is made and sets the world position each
// frame. Tweens die silently (no completion) with their target object, and with
// the object given to SetLink. Completion callbacks run in the animate phase and
// may start new tweens; those advance from the next frame.
#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace rt {

class Object;
class Transform;

class Tween {
 public:
  Tween() = default;

  // Eases the world position to `position` over `duration` scaled seconds.
  static Tween MoveTo(Transform& target, Vec3 position, float duration, Ease ease = Ease::Linear);
  static Tween MoveXTo(Transform& target, float x, float duration, Ease ease = Ease::Linear);
  static Tween MoveYTo(Transform& target, float y, float duration, Ease ease = Ease::Linear);
  static Tween MoveZTo(Transform& target, float z, float duration, Ease ease = Ease::Linear);
  // Eases `tween`'s own speed factor to `speed` over `duration` seconds: a running
  // move slows down or speeds up. Dies with the tween it drives.
  static Tween SpeedTo(Tween tween, float speed, float duration, Ease ease = Ease::Linear);
  // Kills every tween moving `target` (and the speed tweens driving them); no completions.
  static int KillTweensOf(const Transform& target);

  Tween& OnComplete(std::function<void()> callback);
  // Also dies when `owner` is destroyed: tie a callback's owner to the tween.
  Tween& SetLink(const Object& owner);
  // Factor on elapsed time; 1 is normal, 0 holds the tween.
  Tween& SetSpeed(float speed);
  float Speed() const;
  // Stops the tween where it is; with `complete`, jumps to the end and runs the completion.
  void Kill(bool complete = false);

  bool IsActive() const;
  float Elapsed() const;  // seconds of the tween's own (speed-scaled) time
  float Duration() const;
  explicit operator bool() const { return IsActive(); }
  bool operator==(const Tween&) const = default;

 private:
  friend class TweenRunner;
  Tween(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;  // 0: never a live tween
};

}  // namespace rt
