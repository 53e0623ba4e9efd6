#pragma once
// Renderer: base of everything drawn in the world pass (sprites, lines). Enabled
// renderers on active objects are drawn back to front by sorting order, then by
// distance from the camera, then in the order they were enabled.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace rt {

class RenderContext;
class Camera;

class Renderer : public Behaviour {
 public:
  int sortingOrder = 0;

  void OnEnable() override;
  void OnDisable() override;
  void Reflect(Fields& fields) override;

  virtual void Draw(RenderContext& context, const Camera& camera) = 0;
  // Hands the art it would draw now to the texture cache's workers, active or
  // not (see TextureCache::Prepare).
  virtual void Prepare(RenderContext& /*context*/, const Camera& /*camera*/) {}

  // The renderers to draw this frame, unsorted.
  static const std::vector<Renderer*>& Enabled();
  static void ResetStatics();
  uint64_t EnableSequence() const { return enableSequence_; }

 private:
  uint64_t enableSequence_ = 0;
  size_t enabledIndex_ = 0;  // its place in Enabled() while enabled
};

}  // namespace rt
