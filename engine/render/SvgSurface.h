#pragma once
// SVG text rasterised by SDL_image into a new surface (the caller frees it), or
// nullptr with the reason in IMG_GetError(). Width and height 0 give the art's
// own size.
//
// SDL_image 2.6 keeps the parsed image of a document it finds no size in: a few
// bytes per broken file, not ours to free. The leak checker of a sanitizer
// build looks away during the call, so a test of broken art stays clean.
#include <SDL.h>

#include <string_view>

namespace rt {

SDL_Surface* RasteriseSvg(std::string_view svg, int width = 0, int height = 0);

}  // namespace rt
