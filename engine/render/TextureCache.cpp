#include "engine/render/TextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SvgSurface.h"

namespace rt {

namespace {
// Frames a texture may go unused before it is dropped; long enough that a dialog
// shown now and then does not rasterise again, short enough that a pulsing
// sprite does not pile up sizes.
constexpr uint64_t kKeepFrames = 600;
constexpr size_t kSpriteBudget = 768;
constexpr size_t kSolidBudget = 16;  // 256 KB each
// Large art (a dialog's panel, a full-screen picture) takes 30 to 80 ms to
// rasterise at 1080 x 1920: a dialog shown again after ten seconds would stall
// a frame every time. Such sizes are kept for minutes, within a memory budget.
constexpr int kLargePixels = 256 * 256;
constexpr uint64_t kKeepLargeFrames = 5 * 60 * 60;
constexpr size_t kLargeBytesBudget = size_t{96} << 20;

bool IsLarge(int width, int height) { return int64_t{width} * height >= kLargePixels; }

void FlipSurface(SDL_Surface* s, bool flipX, bool flipY) {
  SDL_LockSurface(s);
  auto* pixels = static_cast<uint8_t*>(s->pixels);
  const int bpp = s->format->BytesPerPixel;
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

// Every pixel white, its alpha kept: the shape of the art in one colour.
void WhitenSurface(SDL_Surface* s) {
  if (s->format->BytesPerPixel != 4) return;
  SDL_LockSurface(s);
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

// The texture's user data marks opaque art; any non-null address would do.
char opaqueTag;
}  // namespace

bool TextureCache::IsOpaque(SDL_Texture* texture) { return SDL_GetTextureUserData(texture) == &opaqueTag; }

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return;
  software_ = std::strcmp(info.name, "software") == 0;
  // 0 means the renderer has no limit of its own.
  const int rendererSide = std::min(info.max_texture_width > 0 ? info.max_texture_width : kMaxSpriteSide,
                                    info.max_texture_height > 0 ? info.max_texture_height : kMaxSpriteSide);
  maxSpriteSide_ = std::min(kMaxSpriteSide, rendererSide);
}

TextureCache::~TextureCache() {
  Clear();
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
}

void TextureCache::Clear() {
  for (auto& [key, e] : sprites_) SDL_DestroyTexture(e.texture);
  sprites_.clear();
  for (auto& [key, e] : texts_)
    if (e.result.texture) SDL_DestroyTexture(e.result.texture);
  texts_.clear();
  for (auto& [key, e] : solids_) SDL_DestroyTexture(e.texture);
  solids_.clear();
}

SDL_Texture* TextureCache::Solid(SDL_Color color) {
  const uint32_t rgb = (uint32_t{color.r} << 16) | (uint32_t{color.g} << 8) | color.b;
  auto it = solids_.find(rgb);
  if (it == solids_.end()) {
    // A colour that changes every frame must not pile up a tile per frame.
    if (solids_.size() >= kSolidBudget) DropSolidsIdleFor(0);
    SDL_Texture* texture = nullptr;
    // No alpha channel: SDL's fast path is a per-texture alpha over opaque pixels.
    if (SDL_Surface* tile =
            SDL_CreateRGBSurfaceWithFormat(0, kSolidTile, kSolidTile, 32, SDL_PIXELFORMAT_RGB888)) {
      SDL_FillRect(tile, nullptr, rgb);
      texture = SDL_CreateTextureFromSurface(renderer_, tile);
      SDL_FreeSurface(tile);
    }
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    it = solids_.emplace(rgb, SpriteEntry{texture, 0, size_t{4} * kSolidTile * kSolidTile}).first;
  }
  it->second.lastUsed = frame_;
  return it->second.texture;
}

SDL_Texture* TextureCache::Sprite(const SpriteAsset& asset, int width, int height, bool flipX, bool flipY) {
  return CachedSprite(asset, width, height,
                      static_cast<uint8_t>((flipX ? kFlipX : 0) | (flipY ? kFlipY : 0)));
}

SDL_Texture* TextureCache::WhiteSprite(const SpriteAsset& asset, int width, int height, bool flipX,
                                       bool flipY) {
  return CachedSprite(asset, width, height,
                      static_cast<uint8_t>(kWhite | (flipX ? kFlipX : 0) | (flipY ? kFlipY : 0)));
}

SDL_Texture* TextureCache::CachedSprite(const SpriteAsset& asset, int width, int height, uint8_t variant) {
  if (width <= 0 || height <= 0) return nullptr;
  SpriteKey key{asset.id, width, height, variant};
  auto it = sprites_.find(key);
  if (it == sprites_.end()) {
    const double fit = std::min(1.0, static_cast<double>(maxSpriteSide_) / std::max(width, height));
    const int rasterWidth = std::max(1, static_cast<int>(width * fit));
    const int rasterHeight = std::max(1, static_cast<int>(height * fit));
    SDL_Texture* texture = Rasterise(asset, rasterWidth, rasterHeight, key.flip);
    it = sprites_.emplace(key, SpriteEntry{texture, 0, size_t{4} * rasterWidth * rasterHeight}).first;
  }
  it->second.lastUsed = frame_;
  return it->second.texture;
}

SDL_Texture* TextureCache::Rasterise(const SpriteAsset& asset, int width, int height, uint8_t flip) {
  ++rasterisations_;
  SDL_Surface* surface = RasteriseSvg(asset.svg, width, height);
  if (!surface) {
    Warn("cannot rasterise sprite {} at {}x{}: {}", asset.path, width, height, IMG_GetError());
    return nullptr;
  }
  if (flip & (kFlipX | kFlipY)) FlipSurface(surface, flip & kFlipX, flip & kFlipY);
  if (flip & kWhite) WhitenSurface(surface);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  if (texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (EveryPixelOpaque(surface)) SDL_SetTextureUserData(texture, &opaqueTag);
  }
  SDL_FreeSurface(surface);
  return texture;
}

TTF_Font* TextureCache::Font(const std::string& file, int pixelSize, int outline) {
  if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
  std::string key = file + "@" + std::to_string(pixelSize) + "+" + std::to_string(outline);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  // An outlined face of its own: switching one face's outline drops its glyph cache.
  TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
  if (!font) Warn("cannot open font {}: {}", file, TTF_GetError());
  if (font && outline > 0) TTF_SetFontOutline(font, outline);
  fonts_.emplace(key, font);
  return font;
}

TextTexture TextureCache::Text(uint32_t owner, const std::string& text, const std::string& fontFile,
                               int pixelSize, int wrapWidth, int lineAlign, int outline) {
  TextEntry& e = texts_[uint64_t{owner} | (outline > 0 ? uint64_t{1} << 32 : 0)];
  e.lastUsed = frame_;
  if (e.text == text && e.fontFile == fontFile && e.pixelSize == pixelSize && e.wrapWidth == wrapWidth &&
      e.lineAlign == lineAlign && e.outline == outline)
    return e.result;
  if (e.result.texture) SDL_DestroyTexture(e.result.texture);
  e.result = {};
  e.text = text;
  e.fontFile = fontFile;
  e.pixelSize = pixelSize;
  e.wrapWidth = wrapWidth;
  e.lineAlign = lineAlign;
  e.outline = outline;
  if (text.empty() || pixelSize <= 0) return e.result;
  TTF_Font* font = Font(fontFile, pixelSize, outline);
  if (!font) return e.result;
  ++textRenders_;
  TTF_SetFontWrappedAlign(font, lineAlign == 1   ? TTF_WRAPPED_ALIGN_CENTER
                                : lineAlign == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                 : TTF_WRAPPED_ALIGN_LEFT);
  SDL_Color white{255, 255, 255, 255};
  // The outline is as much wider on each side, so it breaks its lines where the letters do.
  if (wrapWidth > 0 && outline > 0) wrapWidth += 2 * outline;
  SDL_Surface* surface = wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, wrapWidth)
                                       : TTF_RenderUTF8_Blended(font, text.c_str(), white);
  if (!surface) return e.result;
  e.result.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  e.result.width = surface->w;
  e.result.height = surface->h;
  SDL_FreeSurface(surface);
  if (e.result.texture) SDL_SetTextureBlendMode(e.result.texture, SDL_BLENDMODE_BLEND);
  return e.result;
}

void TextureCache::DropSolidsIdleFor(uint64_t frames) {
  for (auto it = solids_.begin(); it != solids_.end();) {
    if (frame_ - it->second.lastUsed > frames) {
      SDL_DestroyTexture(it->second.texture);
      it = solids_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::EndFrame() {
  ++frame_;
  if (frame_ % 60 != 0) return;
  bool overBudget = sprites_.size() > kSpriteBudget;
  size_t largeBytes = 0;
  for (const auto& [key, e] : sprites_)
    if (e.texture && IsLarge(key.width, key.height)) largeBytes += e.bytes;
  const bool largeOverBudget = largeBytes > kLargeBytesBudget;
  for (auto it = sprites_.begin(); it != sprites_.end();) {
    uint64_t idle = frame_ - it->second.lastUsed;
    const bool large = IsLarge(it->first.width, it->first.height);
    const uint64_t keep = large && !largeOverBudget ? kKeepLargeFrames : kKeepFrames;
    if (idle > keep || (overBudget && idle > 2)) {
      SDL_DestroyTexture(it->second.texture);
      it = sprites_.erase(it);
    } else {
      ++it;
    }
  }
  DropSolidsIdleFor(kKeepFrames);
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      if (it->second.result.texture) SDL_DestroyTexture(it->second.result.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace rt
