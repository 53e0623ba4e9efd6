#pragma once
// RenderContext: one frame being drawn into one SDL renderer. Callers give
// logical screen coordinates; the context maps them through the letterbox and
// snaps to whole pixels, so a sprite's texture is always copied 1:1.
//
// With SDL's software renderer and the surface it draws into, copies and fills
// are written into that surface by our own loops (SoftBlit), which cost a
// fraction of SDL's; what they do not cover (stretched copies, triangles) is
// still drawn by SDL, its queue flushed before our next write.
#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "engine/render/Screen.h"
#include "engine/render/SoftBlit.h"
#include "engine/render/TextureCache.h"

namespace rt {

struct SpriteAsset;

class RenderContext {
 public:
  // `pixels`: the surface the software renderer draws into, to draw into it
  // directly (nullptr: everything through the renderer).
  RenderContext(SDL_Renderer* renderer, TextureCache& cache, Letterbox letterbox,
                SDL_Surface* pixels = nullptr);

  SDL_Renderer* renderer() const { return renderer_; }
  TextureCache& cache() const { return cache_; }
  const Letterbox& letterbox() const { return letterbox_; }

  // Black bars, the logical screen in `background`, and clipping to it.
  void BeginFrame(Color background);
  void EndFrame();
  // Drawing from now on stays inside `logical` (and the viewport), or again
  // anywhere in the viewport.
  void ClipTo(Rect logical);
  void ClipToViewport();

  // Moves whatever is drawn next by `logical` pixels (a dialog easing into
  // place); {0, 0} puts it back.
  void SetShift(Vec2 logical) { shift_ = logical; }

  // Logical rectangle -> whole window pixels (position and size rounded).
  SDL_Rect ToPixels(Rect logical) const;
  SDL_FPoint ToPixels(Vec2 logical) const;

  // The sprite rasterised at `dst`'s pixel size, tinted, rotated clockwise by
  // `angle` degrees about its centre.
  void DrawSprite(const SpriteAsset& sprite, Rect dst, Color tint, float angle = 0, bool flipX = false,
                  bool flipY = false);
  // Has the texture cache make the sprite at `dst`'s pixel size ahead of its
  // first draw (see TextureCache::Prepare).
  void PrepareSprite(const SpriteAsset& sprite, Rect dst, bool flipX = false, bool flipY = false);
  // The sprite's shape in white at `strength` (0 to 1) over what is drawn: a hit's flash.
  void DrawSpriteFlash(const SpriteAsset& sprite, Rect dst, float strength, float angle = 0,
                       bool flipX = false, bool flipY = false);
  void FillRect(Rect dst, Color color, float angle = 0);
  // Copies part of a texture (pixels) to a pixel rectangle, 1:1 when sizes match.
  void Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst, Color tint, float angle = 0);
  // Triangles in window pixels (already mapped), optionally textured.
  void Geometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices);

  static SDL_Color ToSdl(Color c);

 private:
  // An unrotated translucent fill for SDL's software renderer (see TextureCache::Solid).
  void FillTranslucent(const SDL_Rect& px, SDL_Color c);
  // Our own copy into the surface; false when it is left to SDL.
  bool OwnCopy(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst, SDL_Color c, bool blend,
               bool rotated, float angle);
  // Before our own pixels: what SDL has queued is drawn, and the frame's clear done.
  void Settle();
  void SetClip(const SDL_Rect* clip);
  // SDL is about to draw: the clear goes first, and our next write flushes it.
  void BeforeSdl();

  SDL_Renderer* renderer_;
  TextureCache& cache_;
  Letterbox letterbox_;
  Vec2 shift_{};
  PixelTarget pixels_;  // not ok(): all drawing goes through SDL
  SDL_Rect clip_{};     // where our own pixels may go (SDL's clip, as it applies it)
  bool sdlQueued_ = false;
  // The frame's background, not yet drawn: the rows opaque copies cover edge
  // to edge before it is needed are left out (most frames start with a
  // full-screen picture, or a scrolling one in a few parts).
  bool clearPending_ = false;
  SDL_Color clearColor_{};
  struct Rows {
    int begin = 0, end = 0;
  };
  static constexpr int kCoveredKept = 4;
  Rows covered_[kCoveredKept];
  int coveredCount_ = 0;
  // Whether an opaque 1:1 copy to `dst` covers whole rows, noted if so.
  bool NoteCovered(const SDL_Rect& dst);
};

}  // namespace rt
