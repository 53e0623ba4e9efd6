#include "engine/render/SvgSurface.h"

#include <SDL_image.h>

#include "engine/render/SpriteSvgSize.h"
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace rt {

namespace {

// The library fits the art inside the asked size (the smaller of its two
// scales) and rounds the surface up, so art a fraction of a pixel short of the
// other side leaves its last row or column partly covered: a dark line where
// tiled art meets itself (a scrolling background's wrap) at any window scale
// that is not whole (a phone's canvas). Within a pixel of filling both sides
// the larger scale is asked for instead; the art is then made its exact size.
SDL_Surface* LoadFilling(SDL_RWops* rw, std::string_view svg, int width, int height) {
  const size_t root = svg.find("<svg");
  const SpriteSvgSize stated =
      root == std::string_view::npos ? SpriteSvgSize{} : SpriteSvgSize::Read(svg, root);
  if (stated.certain && !stated.tooLarge && stated.Stated()) {
    const double sx = static_cast<double>(width) / stated.width;
    const double sy = static_cast<double>(height) / stated.height;
    const double shortBy = sx < sy ? height - stated.height * sx : width - stated.width * sy;
    if (sx != sy && shortBy < 1.0)
      return sx > sy ? IMG_LoadSizedSVG_RW(rw, width, 0) : IMG_LoadSizedSVG_RW(rw, 0, height);
  }
  return IMG_LoadSizedSVG_RW(rw, width, height);
}

}  // namespace

SDL_Surface* RasteriseSvg(std::string_view svg, int width, int height) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (!rw) return nullptr;
#if defined(__SANITIZE_ADDRESS__)
  __lsan::ScopedDisabler libraryLeaks;
#endif
  SDL_Surface* surface = width > 0 && height > 0 ? LoadFilling(rw, svg, width, height) : IMG_LoadSVG_RW(rw);
  SDL_RWclose(rw);
  return surface;
}

}  // namespace rt
