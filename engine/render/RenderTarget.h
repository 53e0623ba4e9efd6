#pragma once
// Where a frame is drawn: an SDL renderer with its texture cache and drawable
// size. The window backend provides one; headless runs make an off-screen one
// with the software renderer for screenshots.
#include <SDL.h>

namespace rt {

class TextureCache;

class RenderTarget {
 public:
  virtual ~RenderTarget() = default;
  virtual SDL_Renderer* renderer() = 0;
  virtual TextureCache& cache() = 0;
  virtual void DrawableSize(int& width, int& height) = 0;
  // The surface SDL's software renderer draws into, for our own blits to
  // write to directly; nullptr when drawing goes through the renderer alone.
  virtual SDL_Surface* PixelSurface() { return nullptr; }
  // Shows the drawn frame (windows); off-screen targets do nothing.
  virtual void Present() {}
  // A frame that is not drawn: the window keeps its picture, and the frame is
  // paced like a shown one rather than spin.
  virtual void Hold() {}
};

}  // namespace rt
