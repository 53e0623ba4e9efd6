#include "engine/render/RenderContext.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"

namespace rt {

namespace {
// Clamping first keeps the cast in 0 to 255; 0.5 gives 127.5, which rounds to 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); }
}  // namespace

SDL_Color RenderContext::ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

RenderContext::RenderContext(SDL_Renderer* renderer, TextureCache& cache, Letterbox letterbox,
                             SDL_Surface* pixels)
    : renderer_(renderer), cache_(cache), letterbox_(letterbox) {
  if (pixels && cache.software()) pixels_ = PixelTarget::Of(pixels);
  clip_ = {0, 0, pixels_.width, pixels_.height};
}

void RenderContext::BeginFrame(Color background) {
  SetClip(nullptr);
  Rect view = letterbox_.ViewportPixels();
  SDL_Rect clip{int(view.x), int(view.y), int(view.width), int(view.height)};
  SDL_Color bg = ToSdl(background);
  int width = 0, height = 0;
  // Without letterbox bars one clear in the background colour does: a second
  // full-screen fill costs the software renderer a tenth of a busy frame.
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) == 0 && clip.x <= 0 && clip.y <= 0 &&
      clip.x + clip.w >= width && clip.y + clip.h >= height) {
    if (pixels_.ok()) {
      clearPending_ = true;
      clearColor_ = {bg.r, bg.g, bg.b, 255};
      coveredCount_ = 0;
    } else {
      SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
      SDL_RenderClear(renderer_);
    }
    SetClip(&clip);
    return;
  }
  if (pixels_.ok()) {
    Settle();
    softblit::Clear(pixels_, {0, 0, 0, 255}, 0, pixels_.height);
    SetClip(&clip);
    softblit::FillOpaque(pixels_, clip_, clip, bg);
    return;
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderSetClipRect(renderer_, &clip);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  SDL_RenderFillRect(renderer_, &clip);
}

void RenderContext::SetClip(const SDL_Rect* clip) {
  SDL_RenderSetClipRect(renderer_, clip);
  // As SDL's renderer applies it: within the surface, and an empty rectangle lets nothing through.
  const SDL_Rect whole{0, 0, pixels_.width, pixels_.height};
  if (!clip)
    clip_ = whole;
  else if (!SDL_IntersectRect(clip, &whole, &clip_))
    clip_ = {0, 0, 0, 0};
}

void RenderContext::Settle() {
  if (sdlQueued_) {
    SDL_RenderFlush(renderer_);
    sdlQueued_ = false;
  }
  if (clearPending_) {
    clearPending_ = false;
    std::sort(covered_, covered_ + coveredCount_, [](Rows a, Rows b) { return a.begin < b.begin; });
    int row = 0;
    for (int i = 0; i < coveredCount_; ++i) {
      softblit::Clear(pixels_, clearColor_, row, covered_[i].begin);
      row = std::max(row, covered_[i].end);
    }
    softblit::Clear(pixels_, clearColor_, row, pixels_.height);
    coveredCount_ = 0;
  }
}

bool RenderContext::NoteCovered(const SDL_Rect& dst) {
  if (clip_.x > 0 || clip_.x + clip_.w < pixels_.width || dst.x > 0 || dst.x + dst.w < pixels_.width ||
      coveredCount_ == kCoveredKept)
    return false;
  const int begin = std::max(dst.y, clip_.y), end = std::min(dst.y + dst.h, clip_.y + clip_.h);
  if (begin < end) covered_[coveredCount_++] = {begin, end};
  return true;
}

void RenderContext::BeforeSdl() {
  if (!pixels_.ok()) return;
  if (clearPending_) Settle();
  sdlQueued_ = true;
}

void RenderContext::ClipTo(Rect logical) {
  Rect view = letterbox_.ViewportPixels();
  SDL_Rect px = ToPixels(logical);
  SDL_Rect viewport{int(view.x), int(view.y), int(view.width), int(view.height)}, clip{};
  if (!SDL_IntersectRect(&px, &viewport, &clip)) clip = {0, 0, 0, 0};
  SetClip(&clip);
}

void RenderContext::ClipToViewport() {
  Rect view = letterbox_.ViewportPixels();
  SDL_Rect clip{int(view.x), int(view.y), int(view.width), int(view.height)};
  SetClip(&clip);
}

void RenderContext::EndFrame() {
  // The frame is whole before it is shown or saved: SDL's queue drawn, and
  // the background of a frame that drew nothing.
  if (pixels_.ok()) Settle();
  SetClip(nullptr);
  cache_.EndFrame();
}

SDL_Rect RenderContext::ToPixels(Rect logical) const {
  Vec2 p = letterbox_.ToWindow(logical.min() + shift_);
  float s = letterbox_.scale();
  return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)),
          static_cast<int>(std::lround(logical.width * s)),
          static_cast<int>(std::lround(logical.height * s))};
}

SDL_FPoint RenderContext::ToPixels(Vec2 logical) const {
  Vec2 p = letterbox_.ToWindow(logical + shift_);
  return {p.x, p.y};
}

void RenderContext::DrawSprite(const SpriteAsset& sprite, Rect dst, Color tint, float angle, bool flipX,
                               bool flipY) {
  SDL_Rect px = ToPixels(dst);
  SDL_Texture* texture = cache_.SpriteOrNearby(sprite, px.w, px.h, flipX, flipY);
  if (texture) Copy(texture, nullptr, px, tint, angle);
}

void RenderContext::PrepareSprite(const SpriteAsset& sprite, Rect dst, bool flipX, bool flipY) {
  SDL_Rect px = ToPixels(dst);
  cache_.Prepare(sprite, px.w, px.h, flipX, flipY);
}

void RenderContext::DrawSpriteFlash(const SpriteAsset& sprite, Rect dst, float strength, float angle,
                                    bool flipX, bool flipY) {
  if (strength <= 0) return;
  SDL_Rect px = ToPixels(dst);
  SDL_Texture* texture = cache_.WhiteSprite(sprite, px.w, px.h, flipX, flipY);
  if (texture) Copy(texture, nullptr, px, {1, 1, 1, strength}, angle);
}

void RenderContext::Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst, Color tint,
                         float angle) {
  SDL_Color c = ToSdl(tint);
  const bool rotated = std::fabs(angle) >= 0.01f;
  // A rotated copy leaves corners around the art, which only blending keeps clear.
  const bool blend = rotated || c.a != 255 || !TextureCache::IsOpaque(texture);
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  if (pixels_.ok() && OwnCopy(texture, src, dst, c, blend, rotated, angle)) return;
  // Art held as spans goes to SDL as its plain copy, drawn the same way.
  if (SDL_Texture* plain = cache_.ForSdl(texture); plain != texture) {
    if (!plain) return;
    texture = plain;
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  }
  BeforeSdl();
  if (!rotated)
    SDL_RenderCopy(renderer_, texture, src, &dst);
  else
    SDL_RenderCopyEx(renderer_, texture, src, &dst, angle, nullptr, SDL_FLIP_NONE);
}

bool RenderContext::OwnCopy(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst, SDL_Color c,
                            bool blend, bool rotated, float angle) {
  const SoftTexture* soft = TextureCache::Soft(texture);
  if (!soft) return false;
  // What SDL's renderer copies: the source within the texture, nothing for a
  // destination off the surface or empty.
  const SDL_Rect whole{0, 0, soft->width, soft->height};
  SDL_Rect from = whole;
  if (src && !SDL_IntersectRect(src, &whole, &from)) return true;
  const SDL_Rect surface{0, 0, pixels_.width, pixels_.height};
  const blend::Tint tint = softblit::TintFor(*soft, c);
  const double turn = angle;
  // A whole number of turns is drawn as a plain copy.
  if (rotated && static_cast<int>(turn / 360) != turn / 360) {
    if (!SDL_RectEquals(&from, &whole)) return false;
    // A turned copy reads the art out of order: from plain pixels.
    if (soft->spans && !cache_.ForSdl(texture)) return true;
    Settle();
    return softblit::CopyRotated(pixels_, clip_, *soft, dst, turn, tint);
  }
  if (!SDL_HasIntersection(&dst, &surface)) return true;
  // A stretched copy reads the art out of order, and opaque art is copied
  // fastest from plain pixels (its rows are copies of memory; spans of a
  // gradient are runs a few pixels long): while such art is drawn it keeps a
  // plain copy beside its spans.
  const bool stretched = from.w != dst.w || from.h != dst.h;
  if (soft->spans && (stretched || !soft->alpha) && !cache_.ForSdl(texture)) return true;
  if (stretched) {
    Settle();
    return softblit::CopyScaled(pixels_, clip_, *soft, from, dst, tint, blend);
  }
  // Opaque art over whole rows hides the frame's background there.
  const bool covers = clearPending_ && !blend && soft->opaque && !sdlQueued_ && NoteCovered(dst);
  if (!covers) Settle();
  return softblit::Copy(pixels_, clip_, *soft, from, dst.x, dst.y, tint, blend);
}

void RenderContext::FillRect(Rect dst, Color color, float angle) {
  SDL_Color c = ToSdl(color);
  if (std::fabs(angle) < 0.01f) {
    SDL_Rect px = ToPixels(dst);
    if (pixels_.ok() && (c.a == 255 || !pixels_.bgr)) {
      Settle();
      // As SDL's renderer fills: at least a pixel on each side.
      if (c.a == 255)
        return softblit::FillOpaque(pixels_, clip_, {px.x, px.y, std::max(px.w, 1), std::max(px.h, 1)}, c);
      return softblit::FillTranslucent(pixels_, clip_, px, c);
    }
    if (c.a != 255 && cache_.software()) return FillTranslucent(px, c);
    BeforeSdl();
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer_, &px);
    return;
  }
  Vec2 center = dst.center();
  float rad = angle * kDeg2Rad, cs = std::cos(rad), sn = std::sin(rad);
  Vec2 half = dst.size() / 2;
  Vec2 corners[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
  static std::vector<SDL_Vertex> v;  // scratch, reused by every turned fill
  v.clear();
  for (int i : {0, 1, 2, 0, 2, 3}) {
    Vec2 p = corners[i];
    Vec2 r{p.x * cs - p.y * sn, p.x * sn + p.y * cs};
    v.push_back({ToPixels(center + r), c, {0, 0}});
  }
  Geometry(nullptr, v);
}

void RenderContext::FillTranslucent(const SDL_Rect& px, SDL_Color c) {
  SDL_Texture* tile = cache_.Solid(c);
  if (!tile) return;
  BeforeSdl();
  SDL_SetTextureAlphaMod(tile, c.a);  // its colour is the fill's: no colour modulation
  constexpr int kTile = TextureCache::kSolidTile;
  for (int y = 0; y < px.h; y += kTile) {
    for (int x = 0; x < px.w; x += kTile) {
      SDL_Rect src{0, 0, std::min(kTile, px.w - x), std::min(kTile, px.h - y)};
      SDL_Rect out{px.x + x, px.y + y, src.w, src.h};
      SDL_RenderCopy(renderer_, tile, &src, &out);
    }
  }
}

void RenderContext::Geometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices) {
  if (vertices.empty()) return;
  if (texture) {
    texture = cache_.ForSdl(texture);
    if (!texture) return;
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }
  if (pixels_.ok() && !texture) {
    Settle();
    if (softblit::FillTriangles(pixels_, clip_, vertices.data(), static_cast<int>(vertices.size()))) return;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  BeforeSdl();
  SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

}  // namespace rt
