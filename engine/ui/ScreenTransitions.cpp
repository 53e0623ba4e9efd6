#include "engine/ui/ScreenTransitions.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Screen.h"

namespace rt {

namespace {
constexpr double kLongAgo = -1e9;

float Progress(double now, double start, double duration) {
  return static_cast<float>(std::clamp((now - start) / duration, 0.0, 1.0));
}

// The usual easing curves, for t in [0, 1].
float OutQuad(float t) { return 1 - (1 - t) * (1 - t); }
float OutCubic(float t) { return 1 - (1 - t) * (1 - t) * (1 - t); }
// Past 1 and back: the overshoot that makes a pop.
float OutBack(float t) {
  constexpr float kOvershoot = 1.70158f;
  const float u = t - 1;
  return 1 + (kOvershoot + 1) * u * u * u + kOvershoot * u * u;
}
}  // namespace

void ScreenTransitions::Observe(int sceneLoads, const std::vector<GameObject*>& openDialogs, double now,
                                bool sceneHeld) {
  now_ = now;
  if (sceneLoads != sceneLoads_) {
    sceneStart_ = MotionAllowed() ? now : kLongAgo;
    sceneLoads_ = sceneLoads;
  } else if (sceneHeld && sceneStart_ > kLongAgo) {
    sceneStart_ = now;
  }
  // Dialogs open since the last look start easing in; those still open keep
  // their start; a closed one is forgotten, so it pops again when reopened.
  next_.clear();
  dialogsEasing_ = false;
  for (GameObject* dialog : openDialogs) {
    auto kept = std::find_if(open_.begin(), open_.end(),
                             [dialog](const Opening& o) { return o.dialog.Get() == dialog; });
    double start = kept != open_.end() ? kept->start : MotionAllowed() ? now : kLongAgo;
    next_.push_back({Ref<GameObject>(dialog), start});
    dialogsEasing_ = dialogsEasing_ || now - start < kDialogPopSeconds;
  }
  std::swap(open_, next_);
}

ScreenTransitions::Look ScreenTransitions::ForDialog(const GameObject& dialog, bool backdrop) const {
  if (!dialogsEasing_) return {};
  auto it = std::find_if(open_.begin(), open_.end(),
                         [&dialog](const Opening& o) { return o.dialog.Get() == &dialog; });
  if (it == open_.end()) return {};
  const float t = Progress(now_, it->start, kDialogPopSeconds);
  Look look;
  look.alpha = OutCubic(std::min(1.0f, t * 1.5f));
  // The content overshoots a little and settles: a pop rather than a slide.
  if (!backdrop) look.shift = {0, kDialogRise * (1 - OutBack(t))};
  return look;
}

void ScreenTransitions::DrawSceneFade(RenderContext& context) const {
  const float t = Progress(now_, sceneStart_, kSceneFadeSeconds);
  if (t >= 1) return;
  const float veil = 1 - OutQuad(t);
  // All the target shows: on a tall screen that extends, more than the logical screen.
  context.FillRect(context.letterbox().Visible(), {0, 0, 0, veil});
}

}  // namespace rt
