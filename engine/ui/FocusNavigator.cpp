#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace rt {

namespace {

constexpr size_t kMaxCovered = 16;  // dialogs over dialogs; older ones are forgotten
constexpr size_t kMaxHidden = 8;    // pages and dialogs whose last focus is remembered
// The stick moves focus once it is pushed this far, and again after it came back.
constexpr float kStickPush = 0.6f, kStickCentre = 0.3f;
// A dialog that opens under a player mashing Space or A for rockets must not
// take the next press as an answer: presses wait this long (unscaled seconds).
constexpr float kArrivalGuard = 0.35f;

FocusGroup* GroupOf(const GameObject& object) {
  for (Transform* t = &object.transform(); t; t = t->parent())
    if (auto* g = t->gameObject().GetComponent<FocusGroup>(); g && g->isActiveAndEnabled()) return g;
  return nullptr;
}

// The screen rectangle around a widget, rotation and scale included.
Rect ScreenRect(const RectTransform& rect) {
  Vec3 c[4];
  rect.GetWorldCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec3& p : c) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool OnScreen(Vec2 p) { return Screen::Visible().Contains(p); }

Rect RectOf(const GameObject& object) {
  const auto* rect = object.GetComponent<RectTransform>();
  return rect ? ScreenRect(*rect) : Rect{};
}

bool CanHoldFocus(const GameObject& object) {
  const auto* button = object.GetComponent<Button>();
  return !object.IsDestroying() && button && button->IsInteractable() && GroupOf(object);
}

const std::pair<Key, FocusMove> kMoveKeys[] = {
    {Key::Left, FocusMove::Left}, {Key::Right, FocusMove::Right}, {Key::Up, FocusMove::Up},
    {Key::Down, FocusMove::Down}, {Key::Next, FocusMove::Next},   {Key::Previous, FocusMove::Previous}};
const Key kPressKeys[] = {Key::Submit, Key::Fire};

}  // namespace

FocusNavigator::FocusNavigator(UiSystem& ui) : ui_(ui) {
  current_ = this;
  ui_.SetFocusNavigator(this);
}

FocusNavigator::~FocusNavigator() {
  // The UI system is not told: both go with the app, in no promised order.
  if (current_ == this) current_ = nullptr;
}

GameObject* FocusNavigator::Focused() const { return focused_.Get(); }

void FocusNavigator::Run(Phase phase) {
  if (phase == Phase::Input) {
    if (InputSystem* input = InputSystem::Current()) HandleKeys(*input);
  } else if (phase == Phase::FrameEnd && keysInUse_) {
    // After the frame's layout: a dialog opened this frame has focus before the
    // next keys come, drawn or not.
    Refresh();
  }
}

void FocusNavigator::OnSceneLoaded() {
  // The old scene's buttons are gone; whether the player uses keys is not.
  candidates_.clear();
  covered_.clear();
  hidden_.clear();
  focused_.Reset();
  pressing_.Reset();
}

void FocusNavigator::OnAppPaused(bool paused) {
  // As for the finger: a press held while the app goes away never clicks.
  if (InputSystem* input = InputSystem::Current(); paused && input && pressing_) Release(*input, false);
}

void FocusNavigator::Refresh() {
  candidates_.clear();
  if (FocusGroup::EnabledCount() == 0) {
    // A run being played: no button to look at.
    focused_.Reset();
    return;
  }
  std::vector<Button*> buttons;
  for (Canvas* canvas : Canvas::Enabled())
    if (canvas->isRootCanvas()) canvas->gameObject().GetComponentsInChildren<Button>(buttons);
  for (Button* b : buttons) {
    if (!CanHoldFocus(b->gameObject())) continue;
    const Vec2 centre = RectOf(b->gameObject()).center();
    // Covered by a dialog (or anything else drawn over it): the finger could not press it either.
    if (OnScreen(centre) && ui_.WidgetAt(centre) == &b->gameObject()) candidates_.push_back(b);
  }
  GameObject* current = focused_.Get();
  if (current && IndexOf(current) >= 0) return;
  // Still there and pressable but covered: it gets focus back when the cover goes.
  if (current && current->activeInHierarchy() && CanHoldFocus(*current) &&
      (covered_.empty() || covered_.back().Get() != current)) {
    if (covered_.size() == kMaxCovered) covered_.erase(covered_.begin());
    covered_.push_back(current);
  }
  // Hidden with its page (the menu went to another screen): back when the page is.
  if (current && !current->activeInHierarchy() && !current->IsDestroying()) RememberHidden(current);
  focused_.Reset();
  while (!covered_.empty()) {
    GameObject* top = covered_.back().Get();
    if (top && IndexOf(top) >= 0) {
      focused_ = top;
      covered_.pop_back();
      break;
    }
    if (top && top->activeInHierarchy()) break;  // its cover is still open
    if (top) RememberHidden(top);
    covered_.pop_back();
  }
  if (!focused_) focused_ = FirstSelected();
  if (!focused_) focused_ = TakeHidden();
  if (!focused_ && !candidates_.empty())
    focused_ = &candidates_[FocusNavigation::ReadingOrder(CandidateRects()).front()]->gameObject();
  if (keysInUse_ && focused_ && focused_ != current) pressGuard_ = kArrivalGuard;
}

GameObject* FocusNavigator::FirstSelected() const {
  for (const Ref<Button>& b : candidates_)
    for (Transform* t = &b->transform(); t; t = t->parent())
      if (auto* g = t->gameObject().GetComponent<FocusGroup>(); g && g->isActiveAndEnabled())
        if (GameObject* first = g->firstSelected.Get(); first && IndexOf(first) >= 0) return first;
  return nullptr;
}

void FocusNavigator::RememberHidden(GameObject* object) {
  std::erase_if(hidden_, [object](const Ref<GameObject>& h) { return !h || h.Get() == object; });
  if (hidden_.size() == kMaxHidden) hidden_.erase(hidden_.begin());
  hidden_.push_back(object);
}

GameObject* FocusNavigator::TakeHidden() {
  for (size_t i = hidden_.size(); i-- > 0;) {
    GameObject* h = hidden_[i].Get();
    if (!h || IndexOf(h) < 0) continue;
    hidden_.erase(hidden_.begin() + static_cast<long>(i));
    return h;
  }
  return nullptr;
}

int FocusNavigator::IndexOf(const GameObject* object) const {
  for (size_t i = 0; i < candidates_.size(); ++i)
    if (candidates_[i] && &candidates_[i]->gameObject() == object) return static_cast<int>(i);
  return -1;
}

std::vector<Rect> FocusNavigator::CandidateRects() const {
  std::vector<Rect> rects;
  rects.reserve(candidates_.size());
  for (const Ref<Button>& b : candidates_) rects.push_back(RectOf(b->gameObject()));
  return rects;
}

void FocusNavigator::HandleKeys(InputSystem& input) {
  pressGuard_ = std::max(0.0f, pressGuard_ - Time::unscaledDeltaTime);
  const bool wasInUse = keysInUse_;
  if (input.PointerUsed()) {
    keysInUse_ = false;
    if (pressing_) Release(input, false);
  }
  bool anyKey = input.Stick() != Vec2{};
  for (int k = 0; k < kKeyCount; ++k) anyKey = anyKey || input.KeyDown(static_cast<Key>(k));
  if (!keysInUse_ && !anyKey && !pressing_) return;
  // Widgets shown since the last layout must cover what they cover, as for a press.
  if (FocusGroup::EnabledCount() > 0) ui_.Layout();
  Refresh();
  if (anyKey) keysInUse_ = true;
  if (candidates_.empty()) {
    if (pressing_) Release(input, false);
    return;
  }
  // Read every edge first: taking a key away clears its press and its release.
  bool moveDown[std::size(kMoveKeys)], pressDown[std::size(kPressKeys)], pressUp[std::size(kPressKeys)];
  for (size_t i = 0; i < std::size(kMoveKeys); ++i) moveDown[i] = input.KeyDown(kMoveKeys[i].first);
  for (size_t i = 0; i < std::size(kPressKeys); ++i) {
    pressDown[i] = input.KeyDown(kPressKeys[i]);
    pressUp[i] = input.KeyUp(kPressKeys[i]);
  }
  for (size_t i = 0; i < std::size(kMoveKeys); ++i) {
    if (!moveDown[i]) continue;
    input.UseKey(kMoveKeys[i].first);
    if (wasInUse) Move(kMoveKeys[i].second);
  }
  FocusMove stickMove;
  if (StickMove(input, stickMove) && wasInUse) Move(stickMove);
  for (size_t i = 0; i < std::size(kPressKeys); ++i) {
    if (pressDown[i]) {
      input.UseKey(kPressKeys[i]);
      if (wasInUse && !pressing_ && focused_ && pressGuard_ <= 0) Press(input);
    }
    if (pressUp[i] && pressing_) {
      input.UseKey(kPressKeys[i]);
      Release(input, pressing_ == focused_);
    }
  }
}

bool FocusNavigator::StickMove(InputSystem& input, FocusMove& move) {
  const Vec2 s = input.Stick();
  if (std::fabs(s.x) < kStickCentre && std::fabs(s.y) < kStickCentre) stickCentred_ = true;
  if (!stickCentred_ || std::max(std::fabs(s.x), std::fabs(s.y)) < kStickPush) return false;
  stickCentred_ = false;
  if (std::fabs(s.x) >= std::fabs(s.y))
    move = s.x > 0 ? FocusMove::Right : FocusMove::Left;
  else
    move = s.y > 0 ? FocusMove::Up : FocusMove::Down;  // the stick's y is up, the screen's down
  return true;
}

void FocusNavigator::Move(FocusMove move) {
  if (InputSystem* input = InputSystem::Current(); input && pressing_) Release(*input, false);
  const std::vector<Rect> rects = CandidateRects();
  const int to = FocusNavigation::Step(rects, IndexOf(focused_.Get()), move);
  if (to >= 0) focused_ = &candidates_[to]->gameObject();
  pressGuard_ = 0;  // the player has seen where focus is
}

void FocusNavigator::Press(InputSystem& input) {
  pressing_ = focused_;
  input.PressObject(*focused_, RectOf(*focused_).center());
}

void FocusNavigator::Release(InputSystem& input, bool click) {
  GameObject* object = pressing_.Get();
  pressing_.Reset();
  if (object) input.ReleaseObject(*object, RectOf(*object).center(), click);
}

void FocusNavigator::DrawRing(RenderContext& context) {
  if (!keysInUse_) return;
  // A dialog may have opened since the frame's keys were handled.
  Refresh();
  GameObject* focused = focused_.Get();
  if (!focused) return;
  const auto* button = focused->GetComponent<Button>();
  Rect rect = RectOf(*focused);
  if (button && button->focusInset > 0) {
    const float inset = std::min(button->focusInset, std::min(rect.width, rect.height) / 2);
    rect = {rect.x + inset, rect.y + inset, rect.width - 2 * inset, rect.height - 2 * inset};
  }
  const float radius =
      button && button->focusRadius >= 0 ? button->focusRadius : std::min(rect.width, rect.height) / 2;
  DrawFocusRing(context, rect, radius);
}

}  // namespace rt
