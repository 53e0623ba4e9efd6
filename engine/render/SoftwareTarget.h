#pragma once
// SoftwareTarget: an off-screen surface drawn by SDL's software renderer. Used
// for headless screenshots, tests and the render benchmark.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/RenderTarget.h"
#include "engine/render/TextureCache.h"

namespace rt {

class SoftwareTarget : public RenderTarget {
 public:
  SoftwareTarget(int width, int height);
  ~SoftwareTarget() override;
  SoftwareTarget(const SoftwareTarget&) = delete;
  SoftwareTarget& operator=(const SoftwareTarget&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  SDL_Renderer* renderer() override { return renderer_; }
  TextureCache& cache() override { return *cache_; }
  void DrawableSize(int& width, int& height) override;
  SDL_Surface* PixelSurface() override { return surface_; }
  SDL_Surface* surface() const { return surface_; }
  // 0xAARRGGBB of one pixel of the surface.
  uint32_t Pixel(int x, int y) const;
  // Empty on success, else the reason.
  std::string SavePng(const std::filesystem::path& file) const;

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<TextureCache> cache_;
};

}  // namespace rt
