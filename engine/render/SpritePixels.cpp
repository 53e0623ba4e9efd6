/*
 * Turns SVG text into drawable pixels by passing one SDL surface through a chain of steps:
 * rasterise, flip, whiten, stretch, test for opacity, convert the layout and, if asked, encode as
 * spans. Each step either edits the surface in place or frees it and hands on a replacement, so
 * one owned surface travels down the chain. Opacity is tested before the layout is picked, because
 * the layout depends on it.
 */
#include "engine/render/SpritePixels.h"

#include <SDL_image.h>

#include <cstring>
#include <utility>
#include <vector>

#include "engine/render/SvgSurface.h"

namespace rt {

namespace {

void FlipSurface(SDL_Surface* s, bool flipX, bool flipY) {
  SDL_LockSurface(s);
  auto* pixels = static_cast<uint8_t*>(s->pixels);
  const int bpp = s->format->BytesPerPixel;
  // Rows are swapped whole, padding included, so this works at every pixel depth. The middle row
  // of an odd height stays put: with h = 5, rows 0 and 4 swap, then 1 and 3.
  if (flipY) {
    std::vector<uint8_t> row(s->pitch);
    for (int y = 0; y < s->h / 2; ++y) {
      uint8_t* a = pixels + y * s->pitch;
      uint8_t* b = pixels + (s->h - 1 - y) * s->pitch;
      std::memcpy(row.data(), a, s->pitch);
      std::memcpy(a, b, s->pitch);
      std::memcpy(b, row.data(), s->pitch);
    }
  }
  if (flipX && bpp == 4) {
    for (int y = 0; y < s->h; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(pixels + y * s->pitch);
      for (int x = 0; x < s->w / 2; ++x) std::swap(row[x], row[s->w - 1 - x]);
    }
  }
  SDL_UnlockSurface(s);
}

void WhitenSurface(SDL_Surface* s) {
  if (s->format->BytesPerPixel != 4) return;
  SDL_LockSurface(s);
  // OR-ing in the three colour masks fills red, green and blue and leaves the alpha bits alone:
  // ARGB 0x80123456 becomes 0x80FFFFFF.
  const Uint32 colour = s->format->Rmask | s->format->Gmask | s->format->Bmask;
  auto* pixels = static_cast<uint8_t*>(s->pixels);
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(pixels + y * s->pitch);
    for (int x = 0; x < s->w; ++x) row[x] |= colour;
  }
  SDL_UnlockSurface(s);
}

bool EveryPixelOpaque(SDL_Surface* s) {
  const Uint32 alpha = s->format->Amask;
  if (alpha == 0) return true;
  // Alpha at another depth is reported as not opaque, which keeps the alpha channel in the chosen
  // layout.
  if (s->format->BytesPerPixel != 4) return false;
  SDL_LockSurface(s);
  bool opaque = true;
  const auto* pixels = static_cast<const uint8_t*>(s->pixels);
  for (int y = 0; y < s->h && opaque; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(pixels + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & alpha) != alpha) {
        opaque = false;
        break;
      }
  }
  SDL_UnlockSurface(s);
  return opaque;
}

// Stretched once, nearest pixel, as the renderer would stretch it on every copy.
SDL_Surface* ToExactSize(SDL_Surface* surface, int width, int height) {
  if (surface->w == width && surface->h == height) return surface;
  SDL_Surface* exact = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, surface->format->format);
  if (exact) {
    // Alpha must be copied, not applied: blending onto the empty target would multiply the colours
    // by it, and drawing would then apply it a second time.
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    if (SDL_BlitScaled(surface, nullptr, exact, nullptr) != 0) {
      SDL_FreeSurface(exact);
      exact = nullptr;
    }
  }
  if (!exact) return surface;  // the renderer stretches it, as before
  SDL_FreeSurface(surface);
  return exact;
}

// The target's channel order, with or without alpha.
Uint32 LayoutFor(Uint32 targetFormat, bool opaque) {
  const bool bgr = targetFormat == SDL_PIXELFORMAT_XBGR8888 || targetFormat == SDL_PIXELFORMAT_ABGR8888;
  if (bgr) return opaque ? SDL_PIXELFORMAT_XBGR8888 : SDL_PIXELFORMAT_ABGR8888;
  return opaque ? SDL_PIXELFORMAT_XRGB8888 : SDL_PIXELFORMAT_ARGB8888;
}

}  // namespace

SpritePixels MakeSpritePixels(std::string_view svg, const SpritePixelsRequest& request) {
  SpritePixels pixels;
  SDL_Surface* surface = RasteriseSvg(svg, request.width, request.height);
  if (!surface) {
    pixels.error = IMG_GetError();
    return pixels;
  }
  if (request.flipX || request.flipY) FlipSurface(surface, request.flipX, request.flipY);
  if (request.white) WhitenSurface(surface);
  surface = ToExactSize(surface, request.width, request.height);
  pixels.opaque = EveryPixelOpaque(surface);
  const Uint32 layout = LayoutFor(request.targetFormat, pixels.opaque);
  if (surface->format->format != layout) {
    // If the conversion fails, the surface keeps its old layout, so code below reads the format
    // from the surface and not from `layout`.
    if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, layout, 0)) {
      SDL_FreeSurface(surface);
      surface = converted;
    }
  }
  if (request.spans && surface->format->BytesPerPixel == 4) {
    // SDL's pitch is in bytes and the pixels are four bytes each, so 400 becomes 100 pixels per
    // row.
    pixels.spans = SpanImage::Encode(static_cast<const uint32_t*>(surface->pixels), surface->w, surface->h,
                                     surface->pitch / 4, surface->format->Amask != 0);
    pixels.format = surface->format->format;
    SDL_FreeSurface(surface);
    return pixels;
  }
  pixels.surface = surface;
  return pixels;
}

}  // namespace rt
