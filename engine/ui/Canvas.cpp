/*
 * Keeps the list of enabled canvases and answers a canvas's scale and whether it is a root.
 * OnEnable appends the canvas with the next sequence number and OnDisable erases it, so the list
 * stays in enabling order. ResetStatics starts both over.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"
#include "engine/ui/CanvasScaler.h"

namespace rt {

namespace {
std::vector<Canvas*> enabledCanvases;
uint64_t nextSequence = 1;
// Keep the order of the RenderMode enumerators: the span carries names without values.
const char* const kRenderModeNames[] = {"ScreenSpaceOverlay", "ScreenSpaceCamera"};
const char* const kMiddleAnchorsNames[] = {"Screen", "LogicalScreen"};
}  // namespace

std::span<const char* const> EnumNames(RenderMode) { return kRenderModeNames; }
std::span<const char* const> EnumNames(MiddleAnchors) { return kMiddleAnchorsNames; }

// This is the live list, so enabling or disabling a canvas while looping over it invalidates the
// loop.
const std::vector<Canvas*>& Canvas::Enabled() { return enabledCanvases; }

void Canvas::ResetStatics() {
  enabledCanvases.clear();
  nextSequence = 1;
}

void Canvas::OnEnable() {
  enableSequence_ = nextSequence++;
  enabledCanvases.push_back(this);
}

void Canvas::OnDisable() { std::erase(enabledCanvases, this); }

float Canvas::scaleFactor() const {
  auto* scaler = GetComponent<CanvasScaler>();
  return scaler && scaler->enabled() ? scaler->ScaleFactor() : 1.0f;
}

// A disabled canvas further up does not count.
bool Canvas::isRootCanvas() const {
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}

void Canvas::Reflect(Fields& f) {
  Behaviour::Reflect(f);
  f.Field("renderMode", renderMode);
  f.Field("sortingOrder", sortingOrder);
  f.Field("middleAnchors", middleAnchors);
}

}  // namespace rt
