#pragma once
// Screen-wide drawing around the world pass (the canvas widgets): some goes
// behind the world's sprites (a scrolling background), most over them.
// A subsystem that implements it is found by the RenderSystem each frame.

namespace rt {

class RenderContext;

enum class LayerPass { BehindWorld, OverWorld };

class RenderLayer {
 public:
  virtual ~RenderLayer() = default;
  virtual void DrawLayer(RenderContext& context, LayerPass pass) = 0;
};

}  // namespace rt
