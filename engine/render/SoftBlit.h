#pragma once
// SoftBlit: the software renderer's copies and fills, written straight into a
// 32-bit surface: 1:1 copies (opaque, with alpha, tinted, faded), rotated
// copies by inverse mapping, and solid fills. Each rounds and places pixels
// exactly as SDL's own software blits did, so the pictures are unchanged (see
// PixelBlend.h); a combination these do not cover returns false and is left to
// SDL's renderer.
#include <SDL.h>

#include <cstddef>
#include <cstdint>

#include "engine/render/PixelBlend.h"
#include "engine/render/SoftTexture.h"

namespace rt {

struct PixelTarget {
  uint32_t* pixels = nullptr;
  int pitch = 0;  // in pixels
  int width = 0, height = 0;
  bool alpha = false;  // its alpha is kept (an off-screen picture); a window's is not
  bool bgr = false;
  // The surface's pixels when it is a 32-bit one we can draw into, else empty.
  static PixelTarget Of(SDL_Surface* surface);
  bool ok() const { return pixels != nullptr; }
  uint32_t* Row(int y) const { return pixels + static_cast<ptrdiff_t>(y) * pitch; }
  // The pixel of an opaque colour in this layout.
  uint32_t Opaque(SDL_Color c) const;
};

namespace softblit {

// Every pixel of rows [fromRow, toRow), whatever the clip.
void Clear(const PixelTarget& target, SDL_Color color, int fromRow, int toRow);
// `rect` within `clip`, replaced by an opaque colour.
void FillOpaque(const PixelTarget& target, const SDL_Rect& clip, const SDL_Rect& rect, SDL_Color color);
// `rect` within `clip`, faded towards `color` by its alpha.
void FillTranslucent(const PixelTarget& target, const SDL_Rect& clip, const SDL_Rect& rect, SDL_Color color);
// `src` of the texture to (x, y), within `clip`, tinted; `blend` as the copy
// would be blended (art with alpha, a tint's alpha).
bool Copy(const PixelTarget& target, const SDL_Rect& clip, const SoftTexture& texture, const SDL_Rect& src,
          int x, int y, const blend::Tint& tint, bool blend);
// `src` of the texture stretched to `dst` (nearest pixel), within `clip`,
// tinted; placed and sampled as SDL's renderer did for the same rectangles.
bool CopyScaled(const PixelTarget& target, const SDL_Rect& clip, const SoftTexture& texture,
                const SDL_Rect& src, const SDL_Rect& dst, const blend::Tint& tint, bool blend);
// The whole texture at `dst` (its size), turned clockwise by `angle` degrees
// about the centre, blended and tinted.
bool CopyRotated(const PixelTarget& target, const SDL_Rect& clip, const SoftTexture& texture,
                 const SDL_Rect& dst, double angle, const blend::Tint& tint);

// Untextured triangles (every three vertices one), blended, within `clip`,
// rasterised as SDL's renderer did. False, with nothing drawn, when SDL's
// renderer would have drawn some of them another way (as rectangles).
bool FillTriangles(const PixelTarget& target, const SDL_Rect& clip, const SDL_Vertex* vertices, int count);

// A tint in the texture's channel order.
blend::Tint TintFor(const SoftTexture& texture, SDL_Color c);

}  // namespace softblit

}  // namespace rt
