#include "engine/render/TextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/OutsideFile.h"
#include "engine/core/Time.h"
#include "engine/render/RasterWorkers.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpritePixels.h"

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
// a frame every time. The sizes a scene prepared are kept for minutes, within
// a memory budget; large art of the scenes before goes when a scene is ready.
constexpr int kLargePixels = 256 * 256;
constexpr uint64_t kKeepSceneArtFrames = 5 * 60 * 60;
constexpr size_t kSceneArtBytesBudget = size_t{96} << 20;

bool IsLarge(int width, int height) { return int64_t{width} * height >= kLargePixels; }

double MillisecondsSince(Uint64 begin) {
  return static_cast<double>(SDL_GetPerformanceCounter() - begin) * 1000 /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

// The pixel layout copies go into: the window's, else (an off-screen surface) ARGB.
Uint32 TargetFormat(SDL_Renderer* renderer) {
  if (SDL_Window* window = renderer ? SDL_RenderGetWindow(renderer) : nullptr) {
    const Uint32 format = SDL_GetWindowPixelFormat(window);
    if (SDL_BITSPERPIXEL(format) == 32) return format;
  }
  return SDL_PIXELFORMAT_ARGB8888;
}

// The texture's user data marks opaque art (any non-null address would do);
// in the software renderer it is the texture's SoftTexture instead.
char opaqueTag;

bool Drawable(Uint32 format) {
  return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_XRGB8888 ||
         format == SDL_PIXELFORMAT_ABGR8888 || format == SDL_PIXELFORMAT_XBGR8888;
}
}  // namespace

bool TextureCache::IsOpaque(SDL_Texture* texture) {
  void* data = SDL_GetTextureUserData(texture);
  if (data == &opaqueTag) return true;
  return data && static_cast<const SoftTexture*>(data)->opaque;
}

const SoftTexture* TextureCache::Soft(SDL_Texture* texture) {
  void* data = texture ? SDL_GetTextureUserData(texture) : nullptr;
  return data && data != &opaqueTag ? static_cast<const SoftTexture*>(data) : nullptr;
}

SDL_Texture* TextureCache::MakeTexture(SDL_Surface* surface, bool opaque) {
  const Uint32 format = surface->format->format;
  if (software_ && Drawable(format) && !SDL_MUSTLOCK(surface)) {
    // Held as spans: our blits draw from them (text, and art made here rather than on a worker).
    return MakeTexture(SpanImage::Encode(static_cast<const uint32_t*>(surface->pixels), surface->w,
                                         surface->h, surface->pitch / 4, surface->format->Amask != 0),
                       format, opaque);
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  if (texture && opaque) SDL_SetTextureUserData(texture, &opaqueTag);
  return texture;
}

SDL_Texture* TextureCache::MakeTexture(SpanImage&& spans, Uint32 format, bool opaque) {
  // SDL needs a texture for the handle; its one pixel is never drawn.
  SDL_Texture* texture = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, 1, 1);
  if (!texture) return nullptr;
  SoftTexture& soft = soft_[texture];
  soft.width = spans.width();
  soft.height = spans.height();
  soft.alpha = SDL_ISPIXELFORMAT_ALPHA(format);
  soft.bgr = format == SDL_PIXELFORMAT_ABGR8888 || format == SDL_PIXELFORMAT_XBGR8888;
  soft.opaque = opaque || !soft.alpha;
  soft.spans = std::make_shared<const SpanImage>(std::move(spans));
  SDL_SetTextureUserData(texture, &soft);
  return texture;
}

SDL_Texture* TextureCache::ForSdl(SDL_Texture* texture) {
  auto soft = texture ? soft_.find(texture) : soft_.end();
  if (soft == soft_.end() || !soft->second.spans) return texture;
  if (auto made = plain_.find(texture); made != plain_.end()) {
    made->second.lastUsed = frame_;
    return made->second.texture;
  }
  SoftTexture& art = soft->second;
  Uint32 format = 0;
  Query(texture, &format, nullptr, nullptr);
  SDL_Texture* plain =
      SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, art.width, art.height);
  void* pixels = nullptr;
  int pitch = 0;
  if (!plain || SDL_LockTexture(plain, nullptr, &pixels, &pitch) != 0) {
    if (plain) SDL_DestroyTexture(plain);
    return nullptr;
  }
  art.spans->Decode(static_cast<uint32_t*>(pixels), pitch / 4);
  SDL_UnlockTexture(plain);
  art.pixels = static_cast<const uint32_t*>(pixels);
  art.pitch = pitch / 4;
  art.FindRows();
  SDL_SetTextureBlendMode(plain, SDL_BLENDMODE_BLEND);
  if (art.opaque) SDL_SetTextureUserData(plain, &opaqueTag);
  plain_[texture] = {plain, frame_};
  return plain;
}

void TextureCache::DropPlainCopiesIdleFor(uint64_t frames) {
  for (auto it = plain_.begin(); it != plain_.end();) {
    if (frame_ - it->second.lastUsed > frames) {
      SoftTexture& art = soft_[it->first];
      art.pixels = nullptr;
      art.rows.clear();
      Discard(it->second.texture);
      it = plain_.erase(it);
    } else {
      ++it;
    }
  }
}

bool TextureCache::Query(SDL_Texture* texture, Uint32* format, int* width, int* height) {
  if (!texture) return false;
  if (const SoftTexture* soft = Soft(texture)) {
    if (format)
      *format = soft->alpha ? (soft->bgr ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_ARGB8888)
                            : (soft->bgr ? SDL_PIXELFORMAT_XBGR8888 : SDL_PIXELFORMAT_XRGB8888);
    if (width) *width = soft->width;
    if (height) *height = soft->height;
    return true;
  }
  return SDL_QueryTexture(texture, format, nullptr, width, height) == 0;
}

size_t TextureCache::Bytes(SDL_Texture* texture, int width, int height) const {
  const size_t plain = size_t{4} * static_cast<size_t>(width) * static_cast<size_t>(height);
  const SoftTexture* soft = Soft(texture);
  if (!soft || !soft->spans) return plain;
  return soft->spans->bytes() + (plain_.contains(texture) ? plain : 0);
}

void TextureCache::Destroy(SDL_Texture* texture) {
  if (!texture) return;
  soft_.erase(texture);
  if (auto plain = plain_.find(texture); plain != plain_.end()) {
    SDL_DestroyTexture(plain->second.texture);
    plain_.erase(plain);
  }
  SDL_DestroyTexture(texture);
}

TextureCache::TextureCache(SDL_Renderer* renderer)
    : renderer_(renderer), targetFormat_(TargetFormat(renderer)) {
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
  for (auto& [key, entry] : fonts_)
    if (entry.font) TTF_CloseFont(entry.font);
}

void TextureCache::Clear() {
  pending_.clear();  // work under way is dropped when it is done
  textsToMake_.clear();
  textsMade_ = 0;
  for (auto& [key, e] : sprites_) Destroy(e.texture);
  sprites_.clear();
  for (auto& [key, e] : texts_)
    if (e.result.texture) Destroy(e.result.texture);
  texts_.clear();
  for (auto& [key, e] : solids_) Destroy(e.texture);
  solids_.clear();
  for (SDL_Texture* texture : discarded_) Destroy(texture);
  discarded_.clear();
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

uint8_t TextureCache::Variant(bool flipX, bool flipY, bool white) {
  return static_cast<uint8_t>((flipX ? kFlipX : 0) | (flipY ? kFlipY : 0) | (white ? kWhite : 0));
}

TextureCache::SpriteKey TextureCache::KeyFor(const SpriteAsset& asset, int width, int height,
                                             uint8_t variant) {
  return {asset.id, width, height, variant};
}

SpritePixelsRequest TextureCache::Request(const SpriteKey& key) const {
  const double fit = std::min(1.0, static_cast<double>(maxSpriteSide_) / std::max(key.width, key.height));
  return {std::max(1, static_cast<int>(key.width * fit)),
          std::max(1, static_cast<int>(key.height * fit)),
          (key.flip & kFlipX) != 0,
          (key.flip & kFlipY) != 0,
          (key.flip & kWhite) != 0,
          targetFormat_,
          software_};
}

SDL_Texture* TextureCache::Sprite(const SpriteAsset& asset, int width, int height, bool flipX, bool flipY) {
  return CachedSprite(asset, width, height, Variant(flipX, flipY, false));
}

SDL_Texture* TextureCache::WhiteSprite(const SpriteAsset& asset, int width, int height, bool flipX,
                                       bool flipY) {
  return CachedSprite(asset, width, height, Variant(flipX, flipY, true));
}

SDL_Texture* TextureCache::CachedSprite(const SpriteAsset& asset, int width, int height, uint8_t variant) {
  if (width <= 0 || height <= 0) return nullptr;
  const SpriteKey key = KeyFor(asset, width, height, variant);
  auto it = sprites_.find(key);
  if (it == sprites_.end()) {
    SDL_Texture* texture = nullptr;
    bool sceneArt = false, held = false;
    const Uint64 begin = SDL_GetPerformanceCounter();
    bool late = true, waited = false;
    if (auto pending = pending_.find(key); pending != pending_.end()) {
      late = waited = !workers_->Done(*pending->second.job);
      SpritePixels pixels = workers_->Take(*pending->second.job);
      texture = Upload(pixels, pending->second.path, key);
      sceneArt = pending->second.sceneArt;
      held = pending->second.held;
      pending_.erase(pending);
    } else {
      texture = Rasterise(asset, key);
    }
    if (late) NoteLate(asset, key, begin, waited);
    const SpritePixelsRequest size = Request(key);
    it = sprites_
             .emplace(key, SpriteEntry{texture, 0, Bytes(texture, size.width, size.height), true, scene_,
                                       sceneArt, held})
             .first;
  }
  it->second.lastUsed = frame_;
  it->second.drawn = true;
  // Art a scene before prepared is drawn by this one without being asked for.
  if (it->second.scene != scene_) it->second.sceneArt = false;
  it->second.scene = scene_;
  return it->second.texture;
}

void TextureCache::NoteLate(const SpriteAsset& asset, const SpriteKey& key, Uint64 begin, bool waited) {
  ++drawRasterisations_;
  if (lateArt_.size() >= kLateArtKept) lateArt_.erase(lateArt_.begin());
  const double ms = 1000.0 * static_cast<double>(SDL_GetPerformanceCounter() - begin) /
                    static_cast<double>(SDL_GetPerformanceFrequency());
  lateArt_.push_back({asset.path, key.width, key.height, ms, waited});
}

SDL_Texture* TextureCache::SpriteOrNearby(const SpriteAsset& asset, int width, int height, bool flipX,
                                          bool flipY) {
  if (width <= 0 || height <= 0) return nullptr;
  const SpriteKey key = KeyFor(asset, width, height, Variant(flipX, flipY, false));
  if (sprites_.contains(key)) return Sprite(asset, width, height, flipX, flipY);
  // Only art that wanted a new size in the frame before too is animating; the
  // first new size, and art drawn now and then (screenshots), is exact.
  const int now = Time::frameCount;
  AssetMisses& misses = assetMisses_[asset.id];
  if (misses.last != now) {
    misses.before = misses.last;
    misses.last = now;
  }
  const bool animating = misses.before != 0 && misses.before == now - 1;
  const auto pending = pending_.find(key);
  const bool made = pending != pending_.end() && workers_->Done(*pending->second.job);
  // What the scene prepared is waited for: its first appearance looks as made.
  const bool prepared = pending != pending_.end() && pending->second.sceneArt;
  // Any other new size (a cloud or an explosion scaled at random, a pickup's
  // bob) is drawn from a size already made while a worker makes its own:
  // rasterising it here would cost the frame milliseconds.
  SDL_Texture* nearby = nullptr;
  if (!made && !prepared && (animating || workers_))
    nearby = Nearby(key, workers_ ? kStandInSize : kNearbySize);
  if (!nearby) return Sprite(asset, width, height, flipX, flipY);
  if (pending != pending_.end()) return nearby;  // its own size is under way
  // An animation's size is made once it holds for two frames.
  int& lastMiss = nearbyMisses_[key];
  if (!animating || lastMiss == now - 1) PrepareSize(asset, key, false);
  lastMiss = now;
  return nearby;
}

SDL_Texture* TextureCache::Nearby(const SpriteKey& key, double within) {
  SpriteEntry* best = nullptr;
  double bestDistance = within;
  for (auto& [other, entry] : sprites_) {
    if (other.asset != key.asset || other.flip != key.flip || !entry.texture) continue;
    const double distance = std::max(std::abs(other.width - key.width) / static_cast<double>(key.width),
                                     std::abs(other.height - key.height) / static_cast<double>(key.height));
    if (distance <= bestDistance) {
      bestDistance = distance;
      best = &entry;
    }
  }
  if (!best) return nullptr;
  best->lastUsed = frame_;
  return best->texture;
}

void TextureCache::Prepare(const SpriteAsset& asset, int width, int height, bool flipX, bool flipY) {
  if (width <= 0 || height <= 0) return;
  PrepareSize(asset, KeyFor(asset, width, height, Variant(flipX, flipY, false)), true);
}

void TextureCache::PrepareSize(const SpriteAsset& asset, const SpriteKey& key, bool sceneArt) {
  if (auto it = sprites_.find(key); it != sprites_.end()) {
    it->second.scene = scene_;
    it->second.sceneArt = it->second.sceneArt || sceneArt;
    it->second.held = it->second.held || prepareHeld_;
    return;
  }
  if (auto it = pending_.find(key); it != pending_.end()) {
    it->second.need = std::min(it->second.need, need_);
    it->second.sceneArt = it->second.sceneArt || sceneArt;
    it->second.scene = scene_;
    it->second.held = it->second.held || prepareHeld_;
    return;
  }
  // Without threads (the browser's build) art is made when first drawn, as before.
  if (!workers_ && RasterWorkers::DefaultThreads() == 0) return;
  if (!workers_) workers_ = std::make_unique<RasterWorkers>(RasterWorkers::DefaultThreads());
  ++rasterisations_;
  pending_.emplace(key, PendingEntry{workers_->Submit(asset.svg, Request(key)), asset.path, need_, sceneArt,
                                     scene_, prepareHeld_});
}

void TextureCache::Release(const SpriteAsset& asset) {
  std::erase_if(pending_, [&](const auto& pending) { return pending.first.asset == asset.id; });
  for (auto it = sprites_.begin(); it != sprites_.end();) {
    if (it->first.asset == asset.id && !it->second.drawn) {
      Destroy(it->second.texture);
      it = sprites_.erase(it);
    } else {
      if (it->first.asset == asset.id) it->second.sceneArt = it->second.held = false;
      ++it;
    }
  }
}

void TextureCache::SceneReady() {
  // The scenes before drew their art up to the last frame: its plain copies
  // (a background's is 8 MB) go now; the new scene's are made as it draws.
  DropPlainCopiesIdleFor(0);
  std::erase_if(pending_, [&](const auto& pending) {
    return pending.second.scene != scene_ && !pending.second.held &&
           IsLarge(pending.first.width, pending.first.height);
  });
  for (auto it = sprites_.begin(); it != sprites_.end();) {
    if (it->second.scene != scene_ && !it->second.held && IsLarge(it->first.width, it->first.height)) {
      Discard(it->second.texture);
      it = sprites_.erase(it);
    } else {
      ++it;
    }
  }
  // The scene before drew its text up to the last frame; the new one has drawn none yet.
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (it->second.lastUsed < frame_) {
      Discard(it->second.result.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

bool TextureCache::Pending(Need atMost) const {
  for (const auto& [key, pending] : pending_)
    if (pending.need <= atMost) return true;
  return false;
}

void TextureCache::BeginScene() {
  ++scene_;
  textsToMake_.clear();
  textsMade_ = 0;
  preparedTextBytes_ = 0;
}

SDL_Texture* TextureCache::Rasterise(const SpriteAsset& asset, const SpriteKey& key) {
  ++rasterisations_;
  SpritePixels pixels = MakeSpritePixels(asset.svg, Request(key));
  return Upload(pixels, asset.path, key);
}

SDL_Texture* TextureCache::Upload(SpritePixels& pixels, const std::string& path, const SpriteKey& key) {
  if (!pixels.surface && pixels.spans.width() == 0) {
    Warn("cannot rasterise sprite {} at {}x{}: {}", path, key.width, key.height, pixels.error);
    return nullptr;
  }
  if (!pixels.surface) {
    SDL_Texture* texture = MakeTexture(std::move(pixels.spans), pixels.format, pixels.opaque);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
  }
  SDL_Texture* texture = MakeTexture(pixels.surface, pixels.opaque);
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_FreeSurface(pixels.surface);
  pixels.surface = nullptr;
  return texture;
}

void TextureCache::CollectPrepared(double budgetMs) {
  const Uint64 begin = SDL_GetPerformanceCounter();
  bool collected = false;
  // What the first picture shows first: the rest may wait a frame or two.
  for (Need need : {Need::FirstFrame, Need::Scene, Need::Later})
    for (auto it = pending_.begin(); it != pending_.end();) {
      if (collected && MillisecondsSince(begin) >= budgetMs) return;
      if (it->second.need != need || !workers_->Done(*it->second.job)) {
        ++it;
        continue;
      }
      SpritePixels pixels = workers_->Take(*it->second.job);
      SDL_Texture* texture = Upload(pixels, it->second.path, it->first);
      int width = 0, height = 0;
      Query(texture, nullptr, &width, &height);
      const size_t bytes = texture ? Bytes(texture, width, height) : 0;
      sprites_.emplace(it->first, SpriteEntry{texture, frame_, bytes, false, it->second.scene,
                                              it->second.sceneArt, it->second.held});
      collected = true;
      it = pending_.erase(it);
    }
}

TTF_Font* TextureCache::Font(const std::string& file, int pixelSize, int outline) {
  if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
  std::string key = file + "@" + std::to_string(pixelSize) + "+" + std::to_string(outline);
  if (auto it = fonts_.find(key); it != fonts_.end()) {
    it->second.lastUsed = frame_;
    return it->second.font;
  }
  // An outlined face of its own: switching one face's outline drops its glyph cache.
  // The library opens the file itself: a pipe in its place would stop the game.
  TTF_Font* font = nullptr;
  if (OutsideFile::Result check = OutsideFile::Check(file, OutsideFile::kDataLimit * 4); !check.Ok())
    Warn("cannot open font {}: {}", file, check.reason);
  else if (!(font = TTF_OpenFont(file.c_str(), pixelSize)))
    Warn("cannot open font {}: {}", file, TTF_GetError());
  if (font && outline > 0) TTF_SetFontOutline(font, outline);
  fonts_.emplace(key, FontEntry{font, frame_});
  return font;
}

TextTexture TextureCache::Text(uint32_t owner, const std::string& text, const std::string& fontFile,
                               int pixelSize, int wrapWidth, int lineAlign, int outline) {
  TextEntry& e = texts_[TextKey(owner, outline)];
  e.lastUsed = frame_;
  if (e.text == text && e.fontFile == fontFile && e.pixelSize == pixelSize && e.wrapWidth == wrapWidth &&
      e.lineAlign == lineAlign && e.outline == outline)
    return e.result;
  if (e.result.texture) Destroy(e.result.texture);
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
  e.result.texture = MakeTexture(surface, false);
  e.result.width = surface->w;
  e.result.height = surface->h;
  SDL_FreeSurface(surface);
  if (e.result.texture) SDL_SetTextureBlendMode(e.result.texture, SDL_BLENDMODE_BLEND);
  return e.result;
}

void TextureCache::PrepareText(uint32_t owner, const std::string& text, const std::string& fontFile,
                               int pixelSize, int wrapWidth, int lineAlign, int outline) {
  if (text.empty() || pixelSize <= 0) return;
  textsToMake_.push_back({owner, text, fontFile, pixelSize, wrapWidth, lineAlign, outline});
}

bool TextureCache::MakePreparedText(double budgetMs) {
  const Uint64 begin = SDL_GetPerformanceCounter();
  const double ticksPerMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000;
  while (textsMade_ < textsToMake_.size() &&
         static_cast<double>(SDL_GetPerformanceCounter() - begin) < budgetMs * ticksPerMs) {
    const PreparedText& t = textsToMake_[textsMade_++];
    const TextTexture made =
        Text(t.owner, t.text, t.fontFile, t.pixelSize, t.wrapWidth, t.lineAlign, t.outline);
    const size_t bytes = size_t{4} * static_cast<size_t>(made.width) * static_cast<size_t>(made.height);
    if (preparedTextBytes_ + bytes > kPreparedTextBytes) continue;
    preparedTextBytes_ += bytes;
    texts_[TextKey(t.owner, t.outline)].preparedScene = scene_;
  }
  if (textsMade_ < textsToMake_.size()) return true;
  textsToMake_.clear();
  textsMade_ = 0;
  return false;
}

size_t TextureCache::SpriteBytes() const {
  size_t bytes = 0;
  // As held now: a texture's plain copy comes and goes.
  for (const auto& [key, e] : sprites_) {
    int width = 0, height = 0;
    if (Query(e.texture, nullptr, &width, &height)) bytes += Bytes(e.texture, width, height);
  }
  for (const auto& [key, e] : solids_) bytes += e.bytes;
  return bytes;
}

size_t TextureCache::TextBytes() const {
  size_t bytes = 0;
  for (const auto& [key, e] : texts_)
    if (e.result.texture) bytes += Bytes(e.result.texture, e.result.width, e.result.height);
  return bytes;
}

void TextureCache::DropSolidsIdleFor(uint64_t frames) {
  for (auto it = solids_.begin(); it != solids_.end();) {
    if (frame_ - it->second.lastUsed > frames) {
      Destroy(it->second.texture);
      it = solids_.erase(it);
    } else {
      ++it;
    }
  }
}

bool TextureCache::LongKept(const SpriteKey& key, const SpriteEntry& e, uint64_t scene) {
  return e.sceneArt && e.scene == scene && (IsLarge(key.width, key.height) || !e.drawn);
}

void TextureCache::Discard(SDL_Texture* texture) {
  if (texture) discarded_.push_back(texture);
}

void TextureCache::DestroyDiscarded(double budgetMs) {
  if (budgetMs <= 0) return;
  const Uint64 begin = SDL_GetPerformanceCounter();
  do {
    if (discarded_.empty()) return;
    Destroy(discarded_.back());
    discarded_.pop_back();
  } while (MillisecondsSince(begin) < budgetMs);
}

void TextureCache::EndFrame(double workMs) {
  // Freed first: the new art then takes the place of the old rather than
  // coming on top of it.
  const Uint64 begin = SDL_GetPerformanceCounter();
  DestroyDiscarded(workMs);
  if (const double left = workMs - MillisecondsSince(begin); !pending_.empty() && left > 0)
    CollectPrepared(left);
  ++frame_;
  if (frame_ % 60 != 0) return;
  bool overBudget = sprites_.size() > kSpriteBudget;
  size_t keptBytes = 0;
  for (const auto& [key, e] : sprites_)
    if (e.texture && LongKept(key, e, scene_)) keptBytes += e.bytes;
  const bool keptOverBudget = keptBytes > kSceneArtBytesBudget;
  for (auto it = sprites_.begin(); it != sprites_.end();) {
    uint64_t idle = frame_ - it->second.lastUsed;
    // The scene's prepared art is kept while it lasts: a dialog shown again
    // later must not rasterise again. Art drawn without being asked for ahead
    // (a cloud at a size of its own) goes once unused for a while.
    const uint64_t keep =
        LongKept(it->first, it->second, scene_) && !keptOverBudget ? kKeepSceneArtFrames : kKeepFrames;
    if (!it->second.held && (idle > keep || (overBudget && idle > 2))) {
      Discard(it->second.texture);
      it = sprites_.erase(it);
    } else {
      ++it;
    }
  }
  DropSolidsIdleFor(kKeepFrames);
  DropPlainCopiesIdleFor(kPlainKeepFrames);
  std::erase_if(nearbyMisses_, [](const auto& miss) { return miss.second < Time::frameCount - 2; });
  std::erase_if(assetMisses_, [](const auto& miss) { return miss.second.last < Time::frameCount - 2; });
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames && it->second.preparedScene != scene_) {
      Discard(it->second.result.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = fonts_.begin(); it != fonts_.end();) {
    if (it->second.font && frame_ - it->second.lastUsed > kKeepFrames) {
      TTF_CloseFont(it->second.font);
      it = fonts_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace rt
