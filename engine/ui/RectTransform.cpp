#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"

namespace rt {

namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
Vec2 LerpVec(Vec2 a, Vec2 b, Vec2 t) { return {Lerp(a.x, b.x, t.x), Lerp(a.y, b.y, t.y)}; }
}  // namespace

Vec2 RectTransform::size() const { return Mul(parentSize_, anchorMax - anchorMin) + sizeDelta; }

Rect RectTransform::rect() const {
  Vec2 s = size();
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vec2 RectTransform::AnchorReference(Vec2 parentSize, Vec2 parentPivot, const EdgeInsets& safeInsets) const {
  Vec2 anchor = LerpVec(anchorMin, anchorMax, pivot);
  if (safeInsets.IsZero()) return Mul(parentSize, anchor - parentPivot);
  // One axis: the span an anchor moves along runs from `low` to `high` in from the parent's edge.
  auto place = [](float size, bool pinned, float t, float origin, float low, float high) {
    if (!pinned) return size * (t - origin);
    return low + (size - low - high) * t - size * origin;
  };
  return {place(parentSize.x, anchorMin.x == anchorMax.x, anchor.x, parentPivot.x, safeInsets.left,
                safeInsets.right),
          place(parentSize.y, anchorMin.y == anchorMax.y, anchor.y, parentPivot.y, safeInsets.top,
                safeInsets.bottom)};
}

EdgeInsets RectTransform::InsetsWithin(Vec2 parentSize, Vec2 parentPivot,
                                       const EdgeInsets& safeInsets) const {
  if (safeInsets.IsZero()) return {};
  // Both rectangles in the parent's local space; the widget's scale shrinks what it inherits.
  Vec2 parentMin = Mul(parentSize, Vec2{-parentPivot.x, -parentPivot.y});
  Vec2 parentMax = parentMin + parentSize;
  Vec3 local = transform().localPosition();
  Vec3 scale = transform().localScale();
  Rect own = rect();
  Vec2 sx{std::fabs(scale.x) > 1e-3f ? std::fabs(scale.x) : 1,
          std::fabs(scale.y) > 1e-3f ? std::fabs(scale.y) : 1};
  Vec2 min{local.x + own.x * sx.x, local.y + own.y * sx.y};
  Vec2 max{min.x + own.width * sx.x, min.y + own.height * sx.y};
  auto remaining = [](float inset, float distance, float s) { return std::max(0.0f, inset - distance) / s; };
  return {remaining(safeInsets.top, min.y - parentMin.y, sx.y),
          remaining(safeInsets.right, parentMax.x - max.x, sx.x),
          remaining(safeInsets.bottom, parentMax.y - max.y, sx.y),
          remaining(safeInsets.left, min.x - parentMin.x, sx.x)};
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

void RectTransform::ApplyLayout(Vec2 parentSize, Vec2 parentPivot, const EdgeInsets& safeInsets) {
  parentSize_ = parentSize;
  Vec2 reference = AnchorReference(parentSize, parentPivot, safeInsets);
  Vec3 local = transform().localPosition();
  if (positionPending_) {
    local = {reference.x + pendingPosition_.x, reference.y + pendingPosition_.y, local.z};
    positionPending_ = false;
  } else if (laidOut_ && reference != anchorReference_) {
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
