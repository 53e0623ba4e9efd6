#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace rt {

namespace {
// Engine widget parts never handle a press themselves; the press bubbles up to
// the nearest object that has a button or a behaviour of the game.
bool IsWidgetPart(Component& c) {
  return dynamic_cast<Graphic*>(&c) || dynamic_cast<Canvas*>(&c) || dynamic_cast<CanvasScaler*>(&c) ||
         dynamic_cast<Renderer*>(&c);
}

bool HandlesPointer(const GameObject& object) {
  for (auto& c : object.components()) {
    auto* b = dynamic_cast<Behaviour*>(c.get());
    if (!b || !b->isActiveAndEnabled()) continue;
    if (dynamic_cast<Button*>(b) || !IsWidgetPart(*b)) return true;
  }
  return false;
}

// A dialog is laid over a screen: a group of buttons that takes the keys'
// focus (the screens' own groups sit on their canvases), or a plain see-through
// backdrop over the whole screen with something on it (a notice).
bool IsDimmedBackdrop(const GameObject& object) {
  const auto* image = object.GetComponent<Image>();
  const auto* rect = object.GetComponent<RectTransform>();
  if (!image || !rect || image->sprite || !image->isActiveAndEnabled()) return false;
  const bool wholeScreen =
      rect->anchorMin == Vec2{0, 0} && rect->anchorMax == Vec2{1, 1} && rect->sizeDelta == Vec2{0, 0};
  return wholeScreen && image->color.a > 0 && image->color.a < 1 && !object.transform().children().empty();
}

bool IsDialog(const GameObject& object) {
  if (object.GetComponent<Canvas>()) return false;
  const auto* group = object.GetComponent<FocusGroup>();
  return (group && group->isActiveAndEnabled()) || IsDimmedBackdrop(object);
}
}  // namespace

void UiSystem::Layout() {
  graphics_.clear();
  dialogOf_.clear();
  dialogs_.clear();
  dialog_ = nullptr;
  canvases_.clear();
  for (Canvas* c : Canvas::Enabled())
    if (c->isRootCanvas()) canvases_.push_back(c);
  // The order is total (enable sequences differ), so a plain sort gives the
  // stable result without the buffer a stable sort allocates every frame.
  std::sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
    bool aBehind = a->renderMode == RenderMode::ScreenSpaceCamera,
         bBehind = b->renderMode == RenderMode::ScreenSpaceCamera;
    if (aBehind != bBehind) return aBehind;
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->EnableSequence() < b->EnableSequence();
  });
  behindCount_ = 0;
  for (Canvas* c : canvases_) {
    LayoutCanvas(*c);
    if (c->renderMode == RenderMode::ScreenSpaceCamera) behindCount_ = graphics_.size();
  }
  const RenderSystem* render = RenderSystem::Current();
  transitions_.Observe(SceneManager::Current().LoadCount(), dialogs_, Time::unscaledTime,
                       render && render->HoldingPicture());
}

// The canvas covers what the screen shows: the logical screen when letterboxed,
// more of it on a taller screen (see Screen.h); the safe area's insets go to its children.
UiSystem::CanvasArea UiSystem::AreaOf(const Canvas& canvas) {
  const float scale = canvas.scaleFactor();
  const Rect visible = Screen::Visible(), safe = Screen::SafeArea();
  // Where a rectangle lies within what is shown, as insets in canvas units.
  auto within = [&](Rect r) {
    return EdgeInsets{(r.y - visible.y) / scale, (visible.max().x - r.max().x) / scale,
                      (visible.max().y - r.max().y) / scale, (r.x - visible.x) / scale};
  };
  CanvasArea area;
  area.center = {visible.x + visible.width / 2.0f, visible.y + visible.height / 2.0f, 0};
  area.size = {visible.width / scale, visible.height / scale};
  area.insets.edges = area.insets.middle = within(safe);
  if (canvas.middleAnchors == MiddleAnchors::LogicalScreen)
    area.insets.middle =
        within({0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)});
  return area;
}

void UiSystem::LayoutCanvas(Canvas& canvas) {
  float scale = canvas.scaleFactor();
  Transform& t = canvas.transform();
  const CanvasArea area = AreaOf(canvas);
  const Vec3 center = area.center;
  if (t.position() != center) t.SetPosition(center);
  if (!(t.localRotation() == Quat::Identity())) t.SetLocalRotation(Quat::Identity());
  if (t.localScale() != Vec3{scale, scale, scale}) t.SetLocalScale({scale, scale, scale});
  const Vec2 size = area.size;
  const LayoutInsets& insets = area.insets;
  if (auto* rt = canvas.GetComponent<RectTransform>()) {
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = size;
    rt->ApplyLayout({0, 0}, {0.5f, 0.5f});
  }
  Collect(t);
  LayoutChildren(t, size, {0.5f, 0.5f}, insets);
}

void UiSystem::LayoutChildren(Transform& parent, Vec2 parentSize, Vec2 parentPivot,
                              const LayoutInsets& insets) {
  for (Transform* child : parent.children()) {
    GameObject& object = child->gameObject();
    if (!object.activeSelf()) continue;
    Vec2 size = parentSize, pivot = parentPivot;
    LayoutInsets within = insets;
    if (auto* rt = object.GetComponent<RectTransform>()) {
      rt->ApplyLayout(parentSize, parentPivot, insets);
      size = rt->size();
      pivot = rt->pivot;
      within = rt->InsetsWithin(parentSize, parentPivot, insets);
    }
    GameObject* outer = dialog_;
    if (IsDialog(object)) {
      dialog_ = &object;
      dialogs_.push_back(&object);
    }
    Collect(*child);
    LayoutChildren(*child, size, pivot, within);
    dialog_ = outer;
  }
}

void UiSystem::Collect(Transform& node) {
  node.gameObject().ForEachComponent<Graphic>([this](Graphic& g) {
    if (!g.isActiveAndEnabled()) return;
    graphics_.push_back(&g);
    dialogOf_.push_back(dialog_);
  });
}

void UiSystem::Run(Phase phase) {
  if (phase == Phase::FrameEnd && drawnFrame_ != Time::frameCount) Layout();
}

void UiSystem::DrawLayer(RenderContext& context, LayerPass pass) {
  // Laid out once per frame, before anything is drawn.
  if (pass == LayerPass::BehindWorld) {
    Layout();
    drawnFrame_ = Time::frameCount;
    FindTopmostCover();
  }
  size_t begin = std::max(pass == LayerPass::BehindWorld ? size_t{0} : behindCount_, hidden_);
  size_t end = pass == LayerPass::BehindWorld ? behindCount_ : graphics_.size();
  for (size_t i = begin; i < end; ++i) DrawGraphic(context, i);
  if (pass != LayerPass::OverWorld) return;
  // The ring would stand still and solid over a dialog still rising into place.
  if (focus_ && !transitions_.DialogsEasing()) focus_->DrawRing(context);
  transitions_.DrawSceneFade(context);
}

void UiSystem::DrawGraphic(RenderContext& context, size_t index) {
  Graphic* g = graphics_[index];
  Color tint = Color::White();
  auto* button = g->GetComponent<Button>();
  if (button && button->isActiveAndEnabled()) tint = button->CurrentTint();
  GameObject* dialog = dialogOf_[index];
  if (!dialog || !transitions_.DialogsEasing()) {
    g->DrawGraphic(context, tint);
    return;
  }
  ScreenTransitions::Look look = transitions_.ForDialog(*dialog, &g->gameObject() == dialog);
  tint.a *= look.alpha;
  context.SetShift(look.shift);
  g->DrawGraphic(context, tint);
  context.SetShift({});
}

void UiSystem::PrepareLayer(RenderContext& context, bool hidden) {
  Layout();
  if (!hidden) {
    for (Graphic* g : graphics_) g->PrepareGraphic(context);
    return;
  }
  for (Canvas* canvas : canvases_) {
    const CanvasArea area = AreaOf(*canvas);
    PrepareHidden(context, canvas->transform(), area.size, {0.5f, 0.5f}, area.insets, false);
  }
}

void UiSystem::PrepareHidden(RenderContext& context, Transform& parent, Vec2 parentSize, Vec2 parentPivot,
                             const LayoutInsets& insets, bool hidden) {
  for (Transform* child : parent.children()) {
    GameObject& object = child->gameObject();
    const bool childHidden = hidden || !object.activeSelf();
    Vec2 size = parentSize, pivot = parentPivot;
    LayoutInsets within = insets;
    if (auto* rt = object.GetComponent<RectTransform>()) {
      if (childHidden) rt->ApplyLayout(parentSize, parentPivot, insets);
      size = rt->size();
      pivot = rt->pivot;
      within = rt->InsetsWithin(parentSize, parentPivot, insets);
    }
    if (childHidden) object.ForEachComponent<Graphic>([&](Graphic& g) { g.PrepareGraphic(context); });
    PrepareHidden(context, *child, size, pivot, within, childHidden);
  }
}

// A full-screen ad over a dialog over the run: what the opaque cover hides is
// not drawn (a CPU renderer would otherwise blend three screens for one).
void UiSystem::FindTopmostCover() {
  const Rect screen = Screen::Visible();
  hidden_ = 0;
  cover_ = false;
  for (size_t i = graphics_.size(); i-- > 0;) {
    Graphic* g = graphics_[i];
    if (!g->CoversOpaquely(screen)) continue;
    if (dialogOf_[i] && transitions_.DialogsEasing()) continue;  // it is fading in: see-through
    auto* button = g->GetComponent<Button>();                    // its tint may make it see-through
    if (!button || !button->isActiveAndEnabled()) {
      hidden_ = i;
      cover_ = true;
      return;
    }
  }
}

GameObject* UiSystem::RaycastPointer(Vec2 screen, bool behindWorld) {
  // A question about the widgets over the world lays out afresh; one about those behind it uses
  // the list as the last layout left it.
  if (!behindWorld) Layout();
  return Hit(screen, behindWorld);
}

GameObject* UiSystem::Hit(Vec2 screen, bool behindWorld) const {
  size_t begin = behindWorld ? 0 : behindCount_;
  size_t end = behindWorld ? behindCount_ : graphics_.size();
  for (size_t i = end; i-- > begin;) {
    Graphic* g = graphics_[i];
    // A graphic that is no raycast target lets the press through to whatever lies beneath.
    if (!g->raycastTarget) continue;
    RectTransform* rt = g->rectTransform();
    if (!rt || !rt->ContainsScreenPoint(screen)) continue;
    for (Transform* t = &g->transform(); t; t = t->parent()) {
      // The canvas object itself is still asked before the climb stops there.
      if (HandlesPointer(t->gameObject())) return &t->gameObject();
      if (t->gameObject().GetComponent<Canvas>()) break;
    }
    // With no handler above it, the graphic is still the answer and so blocks the widgets below.
    return &g->gameObject();
  }
  return nullptr;
}

}  // namespace rt
