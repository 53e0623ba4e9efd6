#pragma once
// SpritePixels: a sprite's pixels at one drawn size, ready to become a texture:
// rasterised from its SVG, flipped, exactly the asked size and in the pixel
// layout of the target it is copied to. Touches no renderer, so it can be made
// on any thread.
//
// Why each step: the SVG library sizes its surface by rounding the art's scale
// up, often a pixel over the asked size, and a copy of a texture that is a
// pixel off is a stretched copy, which a CPU renderer does pixel by pixel. The
// library's surfaces are ABGR; a window is XRGB, and a copy between the two
// swaps channels pixel by pixel, most of a frame's cost in the software
// renderer. Both are paid once here instead of on every copy.
#include <SDL.h>

#include <string>
#include <string_view>

#include "engine/render/SpanImage.h"

namespace rt {

struct SpritePixelsRequest {
  int width = 0, height = 0;
  bool flipX = false, flipY = false;
  bool white = false;  // every pixel white, its alpha kept: the art's shape, for a hit's flash
  // The target's pixel layout (SDL_PIXELFORMAT_*): art keeps its alpha in the
  // matching layout with alpha, opaque art is stored without alpha.
  Uint32 targetFormat = SDL_PIXELFORMAT_ARGB8888;
  // Kept as a span image instead of a surface: the CPU renderer draws from it
  // and it takes a fraction of the bytes (encoding it here keeps it off the frame).
  bool spans = false;
};

struct SpritePixels {
  // Owned by the caller; nullptr when the art cannot be rasterised, or when
  // it was asked for as spans.
  SDL_Surface* surface = nullptr;
  SpanImage spans;      // when asked for
  Uint32 format = 0;    // the layout of the spans' pixels (SDL_PIXELFORMAT_*)
  bool opaque = false;  // every pixel is opaque
  std::string error;    // why there is no surface
};

SpritePixels MakeSpritePixels(std::string_view svg, const SpritePixelsRequest& request);

}  // namespace rt
