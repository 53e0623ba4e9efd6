/*
 * Keeps the process-wide list of enabled renderers and numbers each enabling, so RenderSystem can
 * restore the enabling order when sorting.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/data/Fields.h"

namespace rt {

namespace {
std::vector<Renderer*> enabledRenderers;
uint64_t nextSequence = 1;
}  // namespace

const std::vector<Renderer*>& Renderer::Enabled() { return enabledRenderers; }

void Renderer::ResetStatics() {
  enabledRenderers.clear();
  nextSequence = 1;
}

void Renderer::OnEnable() {
  enableSequence_ = nextSequence++;
  enabledRenderers.push_back(this);
}

// Fills the gap with the last entry to avoid shifting the rest; this changes the list order, which
// the sequence number preserves.
void Renderer::OnDisable() {
  auto it = std::find(enabledRenderers.begin(), enabledRenderers.end(), this);
  if (it == enabledRenderers.end()) return;
  *it = enabledRenderers.back();
  enabledRenderers.pop_back();
}

void Renderer::Reflect(Fields& f) {
  Behaviour::Reflect(f);
  f.Field("sortingOrder", sortingOrder);
}

}  // namespace rt
