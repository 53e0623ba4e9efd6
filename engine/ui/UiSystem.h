#pragma once
// UiSystem: lays out the canvases, draws their widgets (camera canvases behind
// the world, overlay canvases over it) and finds the widget under the pointer.
// Widgets draw in tree order (parents first, then children in sibling order),
// canvases by sorting order; the last one drawn at a point is the topmost.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"
#include "engine/input/PointerRaycaster.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderLayer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenTransitions.h"

namespace rt {

class Canvas;
class FocusNavigator;
class Graphic;
class Transform;

class UiSystem : public Subsystem, public RenderLayer, public PointerRaycaster {
 public:
  const char* Name() const override { return "ui"; }
  // Lays out at the end of every frame that drew nothing (headless), so game code
  // and the driver read the same widget positions with or without a window.
  void Run(Phase phase) override;

  // Places every widget and lists the graphics in draw order.
  void Layout();
  void DrawLayer(RenderContext& context, LayerPass pass) override;
  // What shows now, then the inactive widgets of each canvas, laid out where
  // they would show.
  void PrepareLayer(RenderContext& context, bool hidden) override;
  bool HidesWorld() const override { return cover_ && hidden_ >= behindCount_; }
  GameObject* RaycastPointer(Vec2 screen, bool behindWorld) override;
  GameObject* RaycastPointerAgain(Vec2 screen) override { return Hit(screen, false); }
  // What a press at `screen` would reach among the widgets over the world, by
  // the last layout (no new layout: for many questions in one frame).
  GameObject* WidgetAt(Vec2 screen) const { return Hit(screen, false); }
  // Draws the focus ring after every widget (installed with the ui module).
  void SetFocusNavigator(FocusNavigator* navigator) { focus_ = navigator; }
  // The graphics of the last layout, in draw order.
  const std::vector<Graphic*>& DrawOrder() const { return graphics_; }
  // The fades of scene changes and dialogs (the app tells it about reduced motion).
  ScreenTransitions& Transitions() { return transitions_; }

 private:
  void LayoutCanvas(Canvas& canvas);
  void LayoutChildren(Transform& parent, Vec2 parentSize, Vec2 parentPivot, const LayoutInsets& insets);
  void Collect(Transform& node);
  // Where a canvas's widgets are laid out: its centre, size and insets.
  struct CanvasArea {
    Vec3 center;
    Vec2 size;
    LayoutInsets insets;
  };
  static CanvasArea AreaOf(const Canvas& canvas);
  void PrepareHidden(RenderContext& context, Transform& parent, Vec2 parentSize, Vec2 parentPivot,
                     const LayoutInsets& insets, bool hidden);
  void DrawGraphic(RenderContext& context, size_t index);
  GameObject* Hit(Vec2 screen, bool behindWorld) const;
  void FindTopmostCover();
  FocusNavigator* focus_ = nullptr;
  std::vector<Canvas*> canvases_;
  std::vector<Graphic*> graphics_;
  // The innermost dialog each graphic of graphics_ belongs to (null: none), and
  // the open dialogs: objects that hold keyboard focus, other than whole screens.
  std::vector<GameObject*> dialogOf_;
  std::vector<GameObject*> dialogs_;
  GameObject* dialog_ = nullptr;  // the dialog being laid out
  ScreenTransitions transitions_;
  size_t behindCount_ = 0;  // graphics_[0, behindCount_) belong to camera canvases
  // Of the frame being drawn: graphics_[0, hidden_) are under an opaque cover
  // (graphics_[hidden_], when cover_), and are not drawn.
  size_t hidden_ = 0;
  bool cover_ = false;
  int drawnFrame_ = -1;  // Time::frameCount of the last frame drawn
};

}  // namespace rt
