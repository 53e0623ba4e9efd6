/*
 * Turns anchors, pivot and sizeDelta into a rectangle around the pivot and keeps the Transform's
 * local position in step with the parent's size. ApplyLayout feeds the rest: before it first runs,
 * size() sees a zero parent and SetAnchoredPosition just parks its value. Afterwards the anchored
 * position is the local position minus the anchorReference_ of the last layout, so a move made
 * through the transform shows up in it.
 */
#include "engine/ui/RectTransform.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"

namespace rt {

namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
Vec2 LerpVec(Vec2 a, Vec2 b, Vec2 t) { return {Lerp(a.x, b.x, t.x), Lerp(a.y, b.y, t.y)}; }
}  // namespace

// A parent 400 wide with anchors 0 and 1 and a sizeDelta of -20 gives 380. With equal anchors the
// span is zero and sizeDelta is the whole size.
Vec2 RectTransform::size() const { return Mul(parentSize_, anchorMax - anchorMin) + sizeDelta; }

Rect RectTransform::rect() const {
  Vec2 s = size();
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vec2 RectTransform::AnchorReference(Vec2 parentSize, Vec2 parentPivot) const {
  // Measured from the parent's pivot, the origin of the child's local space: parent width 400,
  // parent pivot 0.5 and both anchors at 1 give (1 - 0.5) * 400 = 200.
  return Mul(parentSize, LerpVec(anchorMin, anchorMax, pivot) - parentPivot);
}

Vec2 RectTransform::anchoredPosition() const {
  if (positionPending_) return pendingPosition_;
  if (!laidOut_) return transform().localPosition().xy();
  return transform().localPosition().xy() - anchorReference_;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  if (!laidOut_) {
    pendingPosition_ = position;
    positionPending_ = true;
    return;
  }
  Vec3 local = transform().localPosition();
  transform().SetLocalPosition({anchorReference_.x + position.x, anchorReference_.y + position.y, local.z});
}

void RectTransform::ApplyLayout(Vec2 parentSize, Vec2 parentPivot) {
  parentSize_ = parentSize;
  Vec2 reference = AnchorReference(parentSize, parentPivot);
  Vec3 local = transform().localPosition();
  // A parked position replaces the transform's x and y. On a first layout with nothing parked,
  // neither branch runs and the transform's own position stands.
  if (positionPending_) {
    local = {reference.x + pendingPosition_.x, reference.y + pendingPosition_.y, local.z};
    positionPending_ = false;
  } else if (laidOut_ && reference != anchorReference_) {
    // Moving by the change of the reference keeps the anchored offset: when the reference goes
    // from 200 to 250, a local x of 210 becomes 260, still 10 away.
    Vec2 shift = reference - anchorReference_;
    local = {local.x + shift.x, local.y + shift.y, local.z};
  }
  anchorReference_ = reference;
  laidOut_ = true;
  if (local != transform().localPosition()) transform().SetLocalPosition(local);
}

void RectTransform::GetWorldCorners(Vec3 corners[4]) const {
  Rect r = rect();
  const Mat4& m = transform().LocalToWorld();
  corners[0] = m.MultiplyPoint({r.x, r.y + r.height, 0});
  corners[1] = m.MultiplyPoint({r.x, r.y, 0});
  corners[2] = m.MultiplyPoint({r.x + r.width, r.y, 0});
  corners[3] = m.MultiplyPoint({r.x + r.width, r.y + r.height, 0});
}

Vec2 RectTransform::WorldCenter() const {
  Rect r = rect();
  return transform().TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0}).xy();
}

bool RectTransform::ContainsScreenPoint(Vec2 point) const {
  Vec3 local = transform().InverseTransformPoint({point.x, point.y, 0});
  Rect r = rect();
  // Points on the edges count as inside; a negative width or height contains no point.
  return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}

void RectTransform::Reflect(Fields& f) {
  Component::Reflect(f);
  f.Field("anchorMin", anchorMin);
  f.Field("anchorMax", anchorMax);
  f.Field("pivot", pivot);
  f.Field("sizeDelta", sizeDelta);
  f.Property<Vec2>(
      "anchoredPosition", [this] { return anchoredPosition(); },
      [this](const Vec2& p) { SetAnchoredPosition(p); });
}

}  // namespace rt
