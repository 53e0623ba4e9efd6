#pragma once
// RectTransform: the rectangle of a widget, next to its Transform. Widget space
// is the logical screen's: pixels, origin top-left, y down, so anchor (0, 0) is
// the parent's top-left corner and (1, 1) its bottom-right; the pivot likewise.
// The Transform stays the truth for position (game code may move a widget by its
// transform); anchoredPosition is the offset of the pivot from the anchor point.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace rt {

// What a parent's children keep clear of, in its units, when a taller screen
// shows more than the logical one: `edges` for a widget pinned to an edge (the
// safe area's insets: notch, rounded corners), `middle` for one anchored between
// the edges (where the parent's middle is measured in).
struct LayoutInsets {
  EdgeInsets edges, middle;
  bool IsZero() const { return edges.IsZero() && middle.IsZero(); }
};

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};  // size beyond the anchors' span

  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);
  // The rectangle in the object's local space (pivot at the origin).
  Rect rect() const;
  Vec2 size() const;
  // Corners in world space (logical pixels on an overlay canvas): bottom-left,
  // top-left, top-right, bottom-right as seen on screen.
  void GetWorldCorners(Vec3 corners[4]) const;
  Vec2 WorldCenter() const;
  // Whether a screen point lies inside the rectangle (rotation and scale included).
  bool ContainsScreenPoint(Vec2 point) const;

  // Canvas layout: places the widget in a parent of size `parentSize` whose pivot
  // is `parentPivot`. Keeps any move made through the transform. On an axis
  // where the widget stretches it spans the whole parent, so backdrops reach the
  // real edges; on an axis where it has one anchor, that anchor is placed within
  // the parent less `insets` (edges or middle, by where the anchor is).
  void ApplyLayout(Vec2 parentSize, Vec2 parentPivot, const LayoutInsets& insets = {});
  // The part of the parent's `insets` that still lies over this widget, in its
  // own units: what its children keep clear of.
  LayoutInsets InsetsWithin(Vec2 parentSize, Vec2 parentPivot, const LayoutInsets& insets) const;

  void Reflect(Fields& fields) override;

 private:
  Vec2 AnchorReference(Vec2 parentSize, Vec2 parentPivot, const LayoutInsets& insets) const;
  EdgeInsets Remaining(Vec2 parentSize, Vec2 parentPivot, const EdgeInsets& insets) const;
  Vec2 pendingPosition_{};
  bool positionPending_ = false;
  bool laidOut_ = false;
  Vec2 parentSize_{};  // as of the last layout
  Vec2 anchorReference_{};
};

}  // namespace rt
