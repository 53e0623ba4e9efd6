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
  enabledIndex_ = enabledRenderers.size();
  enabledRenderers.push_back(this);
}

void Renderer::OnDisable() {
  // Where it was put, unless the list was started afresh since (a new App):
  // a crowd's renderers come and go by the hundred a second.
  auto it = enabledIndex_ < enabledRenderers.size() && enabledRenderers[enabledIndex_] == this
                ? enabledRenderers.begin() + static_cast<std::ptrdiff_t>(enabledIndex_)
                : std::find(enabledRenderers.begin(), enabledRenderers.end(), this);
  if (it == enabledRenderers.end()) return;
  *it = enabledRenderers.back();
  (*it)->enabledIndex_ = static_cast<size_t>(it - enabledRenderers.begin());
  enabledRenderers.pop_back();
}

void Renderer::Reflect(Fields& f) {
  Behaviour::Reflect(f);
  f.Field("sortingOrder", sortingOrder);
}

}  // namespace rt
