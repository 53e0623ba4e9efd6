#pragma once
// Something drawn after the world, over the whole screen (the canvas widgets).
// A subsystem that implements it is found by the RenderSystem each frame.

namespace rt {

class RenderContext;

class RenderLayer {
 public:
  virtual ~RenderLayer() = default;
  virtual void DrawLayer(RenderContext& context) = 0;
};

}  // namespace rt
