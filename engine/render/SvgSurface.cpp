/*
 * Reads the caller's text in place through an SDL memory stream and has SDL_image rasterise it.
 */
#include "engine/render/SvgSurface.h"

#include <SDL_image.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace rt {

SDL_Surface* RasteriseSvg(std::string_view svg, int width, int height) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (!rw) return nullptr;
#if defined(__SANITIZE_ADDRESS__)
  __lsan::ScopedDisabler libraryLeaks;
#endif
  SDL_Surface* surface =
      width > 0 && height > 0 ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_LoadSVG_RW(rw);
  // Neither loader closes the stream, so it is closed here on failure too.
  SDL_RWclose(rw);
  return surface;
}

}  // namespace rt
