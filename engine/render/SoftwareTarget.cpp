/*
 * Owns a memory surface, the software renderer that draws into it and that renderer's texture
 * cache, and reads the result back as pixels or a PNG.
 */
#include "engine/render/SoftwareTarget.h"

#include <SDL_image.h>

namespace rt {

SoftwareTarget::SoftwareTarget(int width, int height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  // Made even when the renderer is null, because cache() dereferences it; Screenshot checks ok()
  // before drawing.
  cache_ = std::make_unique<TextureCache>(renderer_);
}

SoftwareTarget::~SoftwareTarget() {
  cache_.reset();  // textures go before their renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void SoftwareTarget::DrawableSize(int& width, int& height) {
  width = surface_ ? surface_->w : 0;
  height = surface_ ? surface_->h : 0;
}

uint32_t SoftwareTarget::Pixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
  // Pitch is the row length in bytes and may exceed width * 4, so rows are stepped as bytes before
  // reading 32-bit pixels.
  auto* row = reinterpret_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
  return reinterpret_cast<const uint32_t*>(row)[x];
}

std::string SoftwareTarget::SavePng(const std::filesystem::path& file) const {
  if (!surface_) return "no surface to save";
  if (IMG_SavePNG(surface_, file.string().c_str()) != 0)
    return std::string("cannot write ") + file.string() + ": " + IMG_GetError();
  return "";
}

}  // namespace rt
