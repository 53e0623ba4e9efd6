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
  // Whether, by the BehindWorld pass just drawn, something over the world hides
  // the whole screen (a full-screen ad): the world is then not drawn at all.
  virtual bool HidesWorld() const { return false; }
  // Hands the art the layer shows now, or (`hidden`) what it hides and can
  // show later, to the texture cache's workers (see TextureCache::Prepare).
  virtual void PrepareLayer(RenderContext& /*context*/, bool /*hidden*/) {}
};

}  // namespace rt
