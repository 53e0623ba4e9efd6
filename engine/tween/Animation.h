#pragma once
// Animation: a clip of curves over the object's local pose, authored in data and
// played on scaled time while the component is enabled (the level enemies'
// sway, a pulsing pickup). Every channel is optional: an empty curve leaves that
// part of the pose alone. The curves are relative to the local pose the object
// has when the clip first plays, so one clip moves any object around its own
// place. Disabling holds the object where it is; enabling again resumes. The
// pose is applied after the frame's updates (LateUpdate), over any script move.
#include <span>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/tween/AnimationCurve.h"

namespace rt {

enum class WrapMode { Loop, PingPong, Once };
std::span<const char* const> EnumNames(WrapMode);

class Animation : public Behaviour {
 public:
  AnimationCurve offsetX;    // world units added to the local x
  AnimationCurve offsetY;    // world units added to the local y
  AnimationCurve rotationZ;  // degrees added to the local turn about z
  AnimationCurve scale;      // factor on the local x and y scale
  WrapMode wrapMode = WrapMode::Loop;
  float speed = 1;  // clip seconds per scaled second

  // The clip's length: the latest key of any channel.
  float length() const;
  // Seconds into the clip (before wrapping).
  float time() const { return time_; }
  // Back to the clip's start; the next frame shows its first pose.
  void Rewind() { time_ = 0; }
  bool IsFinished() const { return wrapMode == WrapMode::Once && time_ >= length(); }

  void LateUpdate() override;
  void Reflect(Fields& fields) override;

 private:
  float ClipTime() const;
  void CaptureBasePose();
  bool captured_ = false;
  Vec3 basePosition_{};
  Quat baseRotation_{};
  Vec3 baseScale_{1, 1, 1};
  float time_ = 0;
};

}  // namespace rt
