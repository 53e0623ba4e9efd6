/*
 * Plays curves over a local pose: LateUpdate captures the base pose on its first run, turns the
 * running time into clip time, writes the channels that have keys, then advances the time. Results
 * build on the captured base, not on the last frame's pose, so offsets do not pile up.
 */
#include "engine/tween/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"

namespace rt {

std::span<const char* const> EnumNames(WrapMode) {
  static const char* const names[] = {"Loop", "PingPong", "Once"};
  return names;
}

namespace {
// Keys are sorted by time, so the last one is the latest.
float LastKeyTime(const AnimationCurve& curve) { return curve.length() ? curve.keys().back().time : 0; }
}  // namespace

float Animation::length() const {
  return std::max({LastKeyTime(offsetX), LastKeyTime(offsetY), LastKeyTime(rotationZ), LastKeyTime(scale)});
}

float Animation::ClipTime() const {
  float len = length();
  // Also keeps fmod from dividing by zero, which would give NaN.
  if (len <= 0) return 0;
  switch (wrapMode) {
    case WrapMode::Loop:
      return std::fmod(time_, len);
    case WrapMode::PingPong: {
      float t = std::fmod(time_, 2 * len);
      // With len 2 and time_ 3, t is 3, past the turn, so the clip reads 4 - 3 = 1 on its way
      // back.
      return t <= len ? t : 2 * len - t;
    }
    case WrapMode::Once:
      break;
  }
  return std::min(time_, len);
}

void Animation::CaptureBasePose() {
  basePosition_ = transform().localPosition();
  baseRotation_ = transform().localRotation();
  baseScale_ = transform().localScale();
  captured_ = true;
}

void Animation::LateUpdate() {
  if (!captured_) CaptureBasePose();
  float t = ClipTime();
  Transform& tr = transform();
  if (offsetX.length() || offsetY.length()) {
    // Starts from the current position, so an axis without keys keeps any script move.
    Vec3 p = tr.localPosition();
    if (offsetX.length()) p.x = basePosition_.x + offsetX.Evaluate(t);
    if (offsetY.length()) p.y = basePosition_.y + offsetY.Evaluate(t);
    tr.SetLocalPosition(p);
  }
  if (rotationZ.length()) tr.SetLocalRotation(baseRotation_ * Quat::Euler(0, 0, rotationZ.Evaluate(t)));
  if (scale.length()) {
    float f = scale.Evaluate(t);
    tr.SetLocalScale({baseScale_.x * f, baseScale_.y * f, tr.localScale().z});
  }
  // Advance after applying, so the first frame shows the clip's first pose.
  if (!IsFinished()) time_ += Time::deltaTime * speed;
}

void Animation::Reflect(Fields& f) {
  Behaviour::Reflect(f);
  f.Field("offsetX", offsetX);
  f.Field("offsetY", offsetY);
  f.Field("rotationZ", rotationZ);
  f.Field("scale", scale);
  f.Field("wrapMode", wrapMode);
  f.Field("speed", speed);
}

}  // namespace rt
