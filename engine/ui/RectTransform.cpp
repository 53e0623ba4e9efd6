/*
 * Turns anchors, pivot and size delta into a rectangle and keeps the Transform's local position in
 * step with the parent. ApplyLayout stores the parent's size and the anchor point; size, rect and
 * the anchored position are then worked out from those two values, so they are as fresh as the
 * last layout. A position set before the first layout waits until an anchor point exists.
 * InsetsWithin reads the widget's placed rectangle, so it belongs after ApplyLayout in the same
 * pass.
 */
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

// The anchors' share of the parent plus a fixed amount: anchors 0 and 1 in a parent 1000 wide with
// a sizeDelta of -60 give 940. Where both anchors agree the first term is zero and sizeDelta is
// the whole size.
Vec2 RectTransform::size() const { return Mul(parentSize_, anchorMax - anchorMin) + sizeDelta; }

Rect RectTransform::rect() const {
  Vec2 s = size();
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

// The result is measured from the parent's pivot, because local positions are. Between two
// different anchors the pivot picks the point, so a centred pivot on a stretched widget refers to
// the middle of its span.
Vec2 RectTransform::AnchorReference(Vec2 parentSize, Vec2 parentPivot, const LayoutInsets& insets) const {
  Vec2 anchor = LerpVec(anchorMin, anchorMax, pivot);
  if (insets.IsZero()) return Mul(parentSize, anchor - parentPivot);
  // One axis: a single anchor `t` moves along the parent less `low` and `high`
  // (in from its two edges); an anchor on an edge keeps clear of that edge's inset.
  struct Axis {
    float size, t, origin;
    bool single;
    float lowEdge, highEdge, lowMiddle, highMiddle;
  };
  auto place = [](const Axis& a) {
    if (!a.single) return a.size * (a.t - a.origin);
    bool onEdge = a.t <= 0 || a.t >= 1;
    float low = onEdge ? a.lowEdge : a.lowMiddle, high = onEdge ? a.highEdge : a.highMiddle;
    // With size 2000, origin 0.5 and insets 100 low and 300 high, t = 0 gives 100 - 1000 = -900,
    // and t = 0.5 gives 100 + 800 - 1000 = -100. Without insets these would be -1000 and 0.
    return low + (a.size - low - high) * a.t - a.size * a.origin;
  };
  const EdgeInsets &e = insets.edges, &m = insets.middle;
  return {place({parentSize.x, anchor.x, parentPivot.x, anchorMin.x == anchorMax.x, e.left, e.right, m.left,
                 m.right}),
          place({parentSize.y, anchor.y, parentPivot.y, anchorMin.y == anchorMax.y, e.top, e.bottom, m.top,
                 m.bottom})};
}

LayoutInsets RectTransform::InsetsWithin(Vec2 parentSize, Vec2 parentPivot,
                                         const LayoutInsets& insets) const {
  if (insets.IsZero()) return {};
  // Where the middle is measured passes on only along an axis the widget spans;
  // inside one with a single anchor its own middle is the middle.
  EdgeInsets middle = Remaining(parentSize, parentPivot, insets.middle);
  if (anchorMin.x == anchorMax.x) middle.left = middle.right = 0;
  if (anchorMin.y == anchorMax.y) middle.top = middle.bottom = 0;
  return {Remaining(parentSize, parentPivot, insets.edges), middle};
}

// Each side's inset loses the distance the widget already stands in from that side of the parent,
// never going below zero. An inset of 100 over a widget 40 further in at scale 2 leaves 60 parent
// units, which are 30 of its own. A widget reaching past the parent's edge gets a larger inset
// instead. Rotation is not taken into account.
EdgeInsets RectTransform::Remaining(Vec2 parentSize, Vec2 parentPivot, const EdgeInsets& insets) const {
  if (insets.IsZero()) return {};
  // Both rectangles in the parent's local space; the widget's scale shrinks what it inherits.
  Vec2 parentMin = Mul(parentSize, Vec2{-parentPivot.x, -parentPivot.y});
  Vec2 parentMax = parentMin + parentSize;
  Vec3 local = transform().localPosition();
  Vec3 scale = transform().localScale();
  Rect own = rect();
  // A scale near zero counts as 1, which keeps the division below finite; a mirrored widget uses
  // its scale's magnitude so that min stays below max.
  Vec2 sx{std::fabs(scale.x) > 1e-3f ? std::fabs(scale.x) : 1,
          std::fabs(scale.y) > 1e-3f ? std::fabs(scale.y) : 1};
  Vec2 min{local.x + own.x * sx.x, local.y + own.y * sx.y};
  Vec2 max{min.x + own.width * sx.x, min.y + own.height * sx.y};
  auto remaining = [](float inset, float distance, float s) { return std::max(0.0f, inset - distance) / s; };
  return {
      remaining(insets.top, min.y - parentMin.y, sx.y), remaining(insets.right, parentMax.x - max.x, sx.x),
      remaining(insets.bottom, parentMax.y - max.y, sx.y), remaining(insets.left, min.x - parentMin.x, sx.x)};
}

// Before the first layout there is no anchor point to subtract, so this gives back the waiting
// position, or else the plain local one.
Vec2 RectTransform::anchoredPosition() const {
  if (positionPending_) return pendingPosition_;
  if (!laidOut_) return transform().localPosition().xy();
  return transform().localPosition().xy() - anchorReference_;
}

// Until a layout has run the value is only stored, and a later call replaces it. Depth is left as
// it was.
void RectTransform::SetAnchoredPosition(Vec2 position) {
  if (!laidOut_) {
    pendingPosition_ = position;
    positionPending_ = true;
    return;
  }
  Vec3 local = transform().localPosition();
  transform().SetLocalPosition({anchorReference_.x + position.x, anchorReference_.y + position.y, local.z});
}

void RectTransform::ApplyLayout(Vec2 parentSize, Vec2 parentPivot, const LayoutInsets& insets) {
  parentSize_ = parentSize;
  Vec2 reference = AnchorReference(parentSize, parentPivot, insets);
  Vec3 local = transform().localPosition();
  // A waiting position can only exist at the first layout and wins over whatever the transform
  // held then.
  if (positionPending_) {
    local = {reference.x + pendingPosition_.x, reference.y + pendingPosition_.y, local.z};
    positionPending_ = false;
  } else if (laidOut_ && reference != anchorReference_) {
    // Shifting by the anchor's movement, rather than recomputing, is what preserves moves made
    // through the transform: when the reference goes from -1000 to -900, a local y of -980 becomes
    // -880 and the anchored offset stays 20.
    Vec2 shift = reference - anchorReference_;
    local = {local.x + shift.x, local.y + shift.y, local.z};
  } else if (!laidOut_ && !insets.IsZero()) {
    // Placed by its transform alone: where it would be without insets, moved
    // as they move its anchor, like its siblings placed by anchored position.
    Vec2 shift = reference - AnchorReference(parentSize, parentPivot, {});
    local = {local.x + shift.x, local.y + shift.y, local.z};
  }
  anchorReference_ = reference;
  laidOut_ = true;
  // A layout that changes nothing does not write to the transform.
  if (local != transform().localPosition()) transform().SetLocalPosition(local);
}

void RectTransform::GetWorldCorners(Vec3 corners[4]) const {
  Rect r = rect();
  const Mat4& m = transform().LocalToWorld();
  // With y pointing down, the bottom corners are the ones at r.y + r.height.
  corners[0] = m.MultiplyPoint({r.x, r.y + r.height, 0});
  corners[1] = m.MultiplyPoint({r.x, r.y, 0});
  corners[2] = m.MultiplyPoint({r.x + r.width, r.y, 0});
  corners[3] = m.MultiplyPoint({r.x + r.width, r.y + r.height, 0});
}

Vec2 RectTransform::WorldCenter() const {
  Rect r = rect();
  return transform().TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0}).xy();
}

// Testing in local space lets a plain box check serve turned and scaled widgets. Edges count as
// inside, so a point on a border shared by two widgets is in both.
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
  // Loading goes through the setter, so a position read before layout waits for it and does not
  // depend on the anchors being read first.
  f.Property<Vec2>(
      "anchoredPosition", [this] { return anchoredPosition(); },
      [this](const Vec2& p) { SetAnchoredPosition(p); });
}

}  // namespace rt
