#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ModuleHost.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LaunchClock.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderLayer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/render/TemplateArt.h"
#include "engine/render/TextureCache.h"

namespace rt {

RenderSystem::RenderSystem(ModuleHost& host) : host_(host) { current_ = this; }

RenderSystem::~RenderSystem() {
  // A newer system may have taken over as current; destroying an older one must not clear it.
  if (current_ == this) current_ = nullptr;
}

void RenderSystem::Run(Phase phase) {
  if (phase != Phase::Render || !windowTarget_) return;
  TextureCache& cache = windowTarget_->cache();
  if (holdUntilMs_ > 0) {
    // The window keeps the last scene's picture while the new one's first art
    // is made; frames, input and sound go on, and the scene's letters are
    // rendered meanwhile.
    // The frame that loaded the scene has spent its time already. The others
    // share one budget between the text and the art the workers finished.
    const double begin = LaunchClock::MillisecondsSinceLaunch();
    const bool loading = Time::frameCount == loadFrame_;
    const bool textLeft = cache.MakePreparedText(loading ? 0 : kHeldTextMs);
    if ((textLeft || cache.Pending(TextureCache::Need::Scene)) &&
        LaunchClock::MillisecondsSinceLaunch() < holdUntilMs_) {
      const double spent = LaunchClock::MillisecondsSinceLaunch() - begin;
      cache.EndFrame(loading ? 0 : std::max(kHeldWorkMs - spent, 0.0));
      windowTarget_->Hold();
      return;
    }
    holdUntilMs_ = 0;
  }
  cache.MakePreparedText(kShownTextMs);
  DrawFrame(*windowTarget_);
  windowTarget_->Present();
  if (firstWindowFrameMs_ < 0) firstWindowFrameMs_ = LaunchClock::MillisecondsSinceLaunch();
}

void RenderSystem::DrawFrame(RenderTarget& target) {
  int w = 0, h = 0;
  target.DrawableSize(w, h);
  // Layout during the draw reads the screen's shape, so it must be this target's.
  Screen::SetTargetSize(w, h);
  RenderContext context(target.renderer(), target.cache(), Screen::MappingFor(w, h), target.PixelSurface());
  Camera* camera = Camera::main();
  context.BeginFrame(camera ? camera->backgroundColor : Color::Black());
  auto* layer = host_.Get<RenderLayer>();
  if (layer) layer->DrawLayer(context, LayerPass::BehindWorld);
  if (camera && !(layer && layer->HidesWorld())) DrawWorld(context);
  if (layer) layer->DrawLayer(context, LayerPass::OverWorld);
  context.EndFrame();
  ++framesDrawn_;
}

void RenderSystem::DrawWorld(RenderContext& context) {
  Camera& camera = *Camera::main();
  // Depth along the view axis: farther first, so nearer objects cover them.
  Vec3 viewAxis = camera.transform().forward();
  drawList_.clear();
  for (Renderer* r : Renderer::Enabled()) {
    const Transform& t = r->transform();
    drawList_.push_back({r, &t, r->sortingOrder, Dot(t.position(), viewAxis), r->EnableSequence()});
  }
  std::sort(drawList_.begin(), drawList_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.sequence < b.sequence;
  });
  // More screen than the logical one above it: a playfield keeps its edges hidden.
  const Rect logical{0, 0, Screen::width, Screen::height};
  const bool extended = context.letterbox().Visible().y < 0;
  if (extended && !camera.worldBeyondScreen) context.ClipTo(logical);
  // The copies between two objects' draws sweep the cache: the objects a few
  // draws ahead are asked for meanwhile, renderer and transform.
  constexpr size_t kAhead = 4;
  for (size_t k = 0; k < drawList_.size(); ++k) {
    if (k + kAhead < drawList_.size()) {
      const char* renderer = reinterpret_cast<const char*>(drawList_[k + kAhead].renderer);
      const char* transform = reinterpret_cast<const char*>(drawList_[k + kAhead].transform);
      __builtin_prefetch(renderer);
      __builtin_prefetch(renderer + 64);
      __builtin_prefetch(renderer + 128);
      __builtin_prefetch(transform + 24);
      __builtin_prefetch(transform + 72);
      __builtin_prefetch(transform + sizeof(Transform) - 16);  // the kept world rotation
    }
    drawList_[k].renderer->Draw(context, camera);
  }
  if (!extended) return;
  if (!camera.worldBeyondScreen) context.ClipToViewport();
  if (camera.screenEdgeHaze.a > 0) DrawEdgeHaze(context, camera.screenEdgeHaze);
}

// Densest on the logical screen's top edge, fading out above and below it.
void RenderSystem::DrawEdgeHaze(RenderContext& context, Color haze) {
  constexpr float kReach = 110;  // logical pixels each side of the edge
  SDL_Color dense = RenderContext::ToSdl(haze), clear = dense;
  clear.a = 0;
  auto vertex = [&](float x, float y, SDL_Color c) {
    return SDL_Vertex{context.ToPixels(Vec2{x, y}), c, {0, 0}};
  };
  const float w = Screen::width;
  std::vector<SDL_Vertex> band;
  for (float from : {-kReach, kReach}) {
    SDL_Vertex a = vertex(0, from, clear), b = vertex(w, from, clear), c = vertex(w, 0, dense),
               d = vertex(0, 0, dense);
    band.insert(band.end(), {a, b, c, a, c, d});
  }
  context.Geometry(nullptr, band);
}

void RenderSystem::OnSceneLoaded() {
  if (!windowTarget_) return;
  loadFrame_ = Time::frameCount;
  int w = 0, h = 0;
  windowTarget_->DrawableSize(w, h);
  Screen::SetTargetSize(w, h);  // the layout it prepares for is the window's
  RenderContext context(windowTarget_->renderer(), windowTarget_->cache(), Screen::MappingFor(w, h));
  PrepareScene(context);
  holdUntilMs_ = LaunchClock::MillisecondsSinceLaunch() + kHoldMs;
}

void RenderSystem::PrepareScene(RenderContext& context) {
  TextureCache& cache = context.cache();
  cache.BeginScene();
  // What the first frame shows first, then what may show at any moment (a
  // dialog opening at once): the first picture waits for both.
  cache.SetPrepareNeed(TextureCache::Need::FirstFrame);
  Camera* camera = Camera::main();
  if (camera)
    for (Renderer* r : Renderer::Enabled()) r->Prepare(context, *camera);
  auto* layer = host_.Get<RenderLayer>();
  if (layer) layer->PrepareLayer(context, false);
  cache.SetPrepareNeed(TextureCache::Need::Scene);
  if (layer) layer->PrepareLayer(context, true);
  if (camera)
    for (GameObject* object : World::Current().Objects())
      if (object && !object->activeInHierarchy())
        object->ForEachComponent<Renderer>([&](Renderer& r) { r.Prepare(context, *camera); });
  cache.SetPrepareNeed(TextureCache::Need::Later);
  if (camera) PrepareTemplateArt(context, *camera);
  cache.SceneReady();
}

void RenderSystem::PrepareTemplateArt(RenderContext& context, const Camera& camera) {
  const float pixelsPerUnit = camera.PixelsPerUnit();
  size_t bytes = 0;
  for (const TemplateSprite& art : FindTemplateArt(World::Current(), kTemplateSprites)) {
    const Vec2 size = art.worldSize * pixelsPerUnit;
    if (size.x < 0.5f || size.y < 0.5f) continue;
    const SDL_Rect px = context.ToPixels(Rect{0, 0, size.x, size.y});
    bytes += size_t{4} * static_cast<size_t>(px.w) * static_cast<size_t>(px.h);
    if (bytes > kTemplateArtBytes) return;
    context.PrepareSprite(*art.asset, {0, 0, size.x, size.y}, art.flipX, art.flipY);
  }
}

void RenderSystem::PrepareSprite(const SpriteAsset& sprite, Rect dst) {
  if (!windowTarget_) return;
  int w = 0, h = 0;
  windowTarget_->DrawableSize(w, h);
  RenderContext context(windowTarget_->renderer(), windowTarget_->cache(), Screen::MappingFor(w, h));
  windowTarget_->cache().SetPrepareHeld(true);
  context.PrepareSprite(sprite, dst);
  windowTarget_->cache().SetPrepareHeld(false);
}

void RenderSystem::ReleaseSprite(const SpriteAsset& sprite) {
  if (windowTarget_) windowTarget_->cache().Release(sprite);
}

SoftwareTarget& RenderSystem::Offscreen() {
  // Headless a shot has the screen's size (--screen, else the logical screen's).
  // Windowed and letterboxed it is the logical screen whatever the window;
  // extended, the window's shape, as the player sees it.
  int w = Screen::width, h = Screen::height;
  if (Screen::Fit() == ScreenFit::Extend || !windowTarget_)
    w = Screen::TargetWidth(), h = Screen::TargetHeight();
  const SDL_Surface* surface = offscreen_ ? offscreen_->surface() : nullptr;
  if (!offscreen_ || (surface && (surface->w != w || surface->h != h)))
    offscreen_ = std::make_unique<SoftwareTarget>(w, h);
  return *offscreen_;
}

std::string RenderSystem::Screenshot(const std::filesystem::path& file) {
  SoftwareTarget& target = Offscreen();
  if (!target.ok()) return std::string("cannot make the software renderer: ") + SDL_GetError();
  DrawFrame(target);
  return target.SavePng(file);
}

}  // namespace rt
