// Render cost of a gameplay-like frame with the software renderer: a plain SDL2
// program (clear, full-screen background, 500 alpha-blended 64 px sprites) side
// by side with our renderer drawing the same through the world and the canvas
// (scrolling background image, 500 sprite renderers, HUD text). Sizes: the
// default window (540 x 960) and the logical screen (1080 x 1920).
// Under a display (xvfb-run), the Window_* cases compare SDL's OpenGL driver with
// its software renderer for the same frame in a real window.
// BlitKind times one kind of copy, a frame's worth, at 1080 x 1920 into a
// window-like (XRGB) surface: SDL's software renderer (ours:0) beside our own
// blits (ours:1) — opaque full screen, untinted art with alpha (64 sprites of
// 160 px), tinted art, turned art (64 shots of 40 x 80), a translucent
// full-screen fill, opaque art faded.
// BusiestGalleryScene draws the real game at its busiest screenshot (level 6's
// boss, its fire, the HUD) at the logical 1080 x 1920, to set beside PlainSdl/1080.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/World.h"
#include "engine/driver/Driver.h"
#include "engine/driver/ScriptParser.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SoftBlit.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/gameplay/PlayerController.h"

namespace {

constexpr int kSprites = 500;
constexpr int kSpritePixels = 64;

const char* kSpriteSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
  <circle cx="32" cy="32" r="30" fill="#ffcc33" fill-opacity="0.85"/>
  <path d="M32 6 L40 40 L32 34 L24 40 Z" fill="#884400"/></svg>)";
const char* kBackgroundSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="1920" viewBox="0 0 1080 1920">
  <rect width="1080" height="1920" fill="#1d3557"/>
  <rect y="480" width="1080" height="480" fill="#254a70"/>
  <rect y="1440" width="1080" height="480" fill="#254a70"/></svg>)";

// Deterministic spread of sprite centres over the screen, in 0..1.
struct Spot {
  float x, y;
};
std::vector<Spot> Spots() {
  std::vector<Spot> spots;
  spots.reserve(kSprites);
  uint32_t s = 12345;
  auto next = [&] { return (s = s * 1664525u + 1013904223u) / 4294967296.0f; };
  for (int i = 0; i < kSprites; ++i) spots.push_back({next(), next()});
  return spots;
}

SDL_Texture* Rasterise(SDL_Renderer* r, const char* svg, int w, int h) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg, static_cast<int>(strlen(svg)));
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_FreeSurface(s);
  return t;
}

// ---- one kind of copy: SDL's software renderer against our blits ------------

enum BlitKind : uint8_t { kOpaque, kTranslucent, kTinted, kTurned, kFill, kFaded };

// A disc with a soft rim (alpha 0 outside, 255 inside), or an opaque gradient.
std::vector<uint32_t> BlitArt(int w, int h, bool alpha) {
  std::vector<uint32_t> px(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
      const float edge = (0.5f - std::sqrt(dx * dx + dy * dy)) * 40;
      const uint32_t a = alpha ? static_cast<uint32_t>(std::clamp(edge, 0.0f, 1.0f) * 255) : 255;
      px[static_cast<size_t>(y) * w + x] = (a << 24) | ((x * 255 / w) << 16) | ((y * 255 / h) << 8) | 0x40;
    }
  return px;
}

void BM_BlitKind(benchmark::State& state) {
  const auto kind = static_cast<BlitKind>(state.range(0));
  const bool ours = state.range(1) != 0;
  constexpr int kW = 1080, kH = 1920, kCopies = 64;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_XRGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  const bool full = kind == kOpaque || kind == kFill;
  const int tw = full ? kW : kind == kTurned ? 40 : 160, th = full ? kH : kind == kTurned ? 80 : 160;
  const bool alpha = kind != kOpaque && kind != kFaded;
  std::vector<uint32_t> art = BlitArt(tw, th, alpha);
  SDL_Texture* texture = SDL_CreateTexture(r, alpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_XRGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, tw, th);
  SDL_UpdateTexture(texture, nullptr, art.data(), tw * 4);
  rt::SoftTexture soft{art.data(), tw, tw, th, alpha, false, !alpha, {}};
  soft.FindRows();
  const SDL_Color tint = kind == kTinted  ? SDL_Color{200, 120, 255, 180}
                         : kind == kFaded ? SDL_Color{255, 255, 255, 150}
                         : kind == kFill  ? SDL_Color{10, 20, 40, 120}
                                          : SDL_Color{255, 255, 255, 255};
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture, tint.a);
  SDL_SetTextureBlendMode(texture, kind == kOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_Texture* tile = nullptr;  // what the fill was before: copies of an opaque tile
  if (kind == kFill) {
    std::vector<uint32_t> solid(256 * 256, 0x0A1428);
    tile = SDL_CreateTexture(r, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STATIC, 256, 256);
    SDL_UpdateTexture(tile, nullptr, solid.data(), 256 * 4);
    SDL_SetTextureBlendMode(tile, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(tile, tint.a);
  }
  const rt::PixelTarget target = rt::PixelTarget::Of(surface);
  const SDL_Rect clip{0, 0, kW, kH};
  const rt::blend::Tint ownTint = rt::softblit::TintFor(soft, tint);
  auto spots = Spots();
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    const int copies = full ? 1 : kCopies;
    for (int i = 0; i < copies; ++i) {
      const SDL_Rect dst = full ? clip
                                : SDL_Rect{static_cast<int>(spots[i].x * kW) - tw / 2 + frame % 5,
                                           static_cast<int>(spots[i].y * kH) - th / 2, tw, th};
      const double angle = kind == kTurned ? 7.5 + 11.3 * i : 0;
      if (!ours) {
        if (kind == kFill) {
          for (int y = 0; y < kH; y += 256)
            for (int x = 0; x < kW; x += 256) {
              const SDL_Rect part{0, 0, std::min(256, kW - x), std::min(256, kH - y)};
              const SDL_Rect out{x, y, part.w, part.h};
              SDL_RenderCopy(r, tile, &part, &out);
            }
        } else if (angle != 0) {
          SDL_RenderCopyEx(r, texture, nullptr, &dst, angle, nullptr, SDL_FLIP_NONE);
        } else {
          SDL_RenderCopy(r, texture, nullptr, &dst);
        }
      } else if (kind == kFill) {
        rt::softblit::FillTranslucent(target, clip, clip, tint);
      } else if (angle != 0) {
        rt::softblit::CopyRotated(target, clip, soft, dst, angle, ownTint);
      } else {
        rt::softblit::Copy(target, clip, soft, {0, 0, tw, th}, dst.x, dst.y, ownTint, kind != kOpaque);
      }
    }
    if (!ours) SDL_RenderFlush(r);
    benchmark::ClobberMemory();
  }
  if (tile) SDL_DestroyTexture(tile);
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface);
}

// ---- plain SDL2 ------------------------------------------------------------

void DrawPlain(SDL_Renderer* r, SDL_Texture* background, SDL_Texture* sprite, const std::vector<Spot>& spots,
               int w, int h, int frame) {
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  SDL_Rect full{0, 0, w, h};
  SDL_RenderCopy(r, background, nullptr, &full);
  for (const Spot& s : spots) {
    SDL_Rect dst{static_cast<int>(s.x * w) - kSpritePixels / 2 + frame % 7,
                 static_cast<int>(s.y * h) - kSpritePixels / 2, kSpritePixels, kSpritePixels};
    SDL_RenderCopy(r, sprite, nullptr, &dst);
  }
}

void BM_PlainSdl(benchmark::State& state) {
  int w = static_cast<int>(state.range(0)), h = w * 16 / 9;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  SDL_Texture* background = Rasterise(r, kBackgroundSvg, w, h);
  SDL_Texture* sprite = Rasterise(r, kSpriteSvg, kSpritePixels, kSpritePixels);
  auto spots = Spots();
  int frame = 0;
  for (auto _ : state) DrawPlain(r, background, sprite, spots, w, h, ++frame);
  SDL_DestroyTexture(sprite);
  SDL_DestroyTexture(background);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface);
}

// ---- ours ------------------------------------------------------------------

// The gameplay-like scene, sized so sprites cover 64 pixels on a target `w` wide.
class GameplayScene {
 public:
  explicit GameplayScene(int targetWidth) : app_(Options()) {
    auto* camObject = rt::CreateObject("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->transform().SetPosition({0, 0, -10});
    camera_ = camObject->AddComponent<rt::Camera>();
    camera_->orthographicSize = 5;

    rt::Sprite dot = rt::Sprite::FromSvg("dot", kSpriteSvg);
    float windowPixelsPerUnit = camera_->PixelsPerUnit() * targetWidth / rt::Screen::width;
    float scale = kSpritePixels / (dot.worldSize().x * windowPixelsPerUnit);
    float halfW = rt::Screen::width / 2.0f / camera_->PixelsPerUnit(), halfH = camera_->orthographicSize;
    for (const Spot& s : Spots()) {
      auto* go = rt::CreateObject("enemy");
      go->transform().SetPosition({(s.x * 2 - 1) * halfW, (1 - s.y * 2) * halfH, 87});
      go->transform().SetLocalScale({scale, scale, 1});
      go->AddComponent<rt::SpriteRenderer>()->sprite = dot;
      enemies_.push_back(&go->transform());
    }

    auto* canvas = rt::CreateObject("canvas");
    canvas->AddComponent<rt::RectTransform>();
    canvas->AddComponent<rt::Canvas>();
    canvas->AddComponent<rt::CanvasScaler>();
    // The background sits on the canvas, under the world, as the scrolling image does in play.
    auto* bgCanvas = rt::CreateObject("background_canvas");
    bgCanvas->AddComponent<rt::RectTransform>();
    bgCanvas->AddComponent<rt::Canvas>()->renderMode = rt::RenderMode::ScreenSpaceCamera;
    auto* bg = Widget(bgCanvas, "background", {0, 0}, {1, 1}, {0, 0});
    background_ = bg->AddComponent<rt::Image>();
    background_->sprite = rt::Sprite::FromSvg("background", kBackgroundSvg);
    for (int i = 0; i < 3; ++i) {
      auto* label = Widget(canvas, "hud_" + std::to_string(i), {0, 0}, {0, 0}, {360, 90});
      label->transform().SetLocalPosition({-540.0f + 20 + i * 360, -960.0f + 20, 0});
      auto* text = label->AddComponent<rt::Text>();
      text->fontSize = 56;
      text->text = i == 0 ? "1234 M" : i == 1 ? "x 87" : "BEST 5678 M";
      hud_.push_back(text);
    }
  }

  // The frame's changes: enemies move, the background scrolls, the distance counts.
  void Advance(int frame) {
    for (size_t i = 0; i < enemies_.size(); ++i) {
      rt::Vec3 p = enemies_[i]->position();
      enemies_[i]->SetPosition({p.x, p.y - 0.001f * ((i % 5) + 1), p.z});
    }
    background_->material().mainTextureOffset = {0, frame * 0.003f};
    if (frame % 6 == 0) hud_[0]->text = std::to_string(1234 + frame / 6) + " M";
  }

  rt::RenderSystem& render() { return *rt::RenderSystem::Current(); }

 private:
  static rt::AppOptions Options() {
    rt::AppOptions o;
    o.headless = true;
    o.startScene = -1;
    o.dataDir = std::filesystem::temp_directory_path() / "skybolt-render-bench";
    return o;
  }
  rt::GameObject* Widget(rt::GameObject* parent, const std::string& name, rt::Vec2 anchorMin,
                         rt::Vec2 anchorMax, rt::Vec2 size) {
    auto* go = rt::World::Current().CreateObject(name, &parent->transform());
    auto* rect = go->AddComponent<rt::RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->pivot = {0, 0};
    rect->sizeDelta = size;
    return go;
  }
  rt::App app_;
  rt::Camera* camera_ = nullptr;
  rt::Image* background_ = nullptr;
  std::vector<rt::Text*> hud_;
  std::vector<rt::Transform*> enemies_;
};

void BM_OurRenderer(benchmark::State& state) {
  int w = static_cast<int>(state.range(0)), h = w * 16 / 9;
  GameplayScene scene(w);
  rt::SoftwareTarget target(w, h);
  int frame = 0;
  scene.Advance(++frame);
  scene.render().DrawFrame(target);  // first draw at these sizes rasterises
  int rasterised = target.cache().Rasterisations();
  for (auto _ : state) {
    scene.Advance(++frame);
    scene.render().DrawFrame(target);
  }
  state.counters["svg_rasterisations_after_first_frame"] = target.cache().Rasterisations() - rasterised;
}

// ---- the game's busiest screenshot ------------------------------------------

// As scripts/gallery/bosses.script reaches it: the last level with its boss in play.
const char* kBusiestScene = R"(network on
frames 1
store set gameplaytutorial 2
store set levelUnlocked 6
until scene == {"name": "main_menu", "index": 1} 20
ads close
load selection
frames 1
tap LevelModeSelected
frames 1
tap level_6
frames 2
call level_6 LevelOne.InitBossAlien
wait 4
)";

void BM_BusiestGalleryScene(benchmark::State& state) {
  skybolt::RegisterGameTypes();
  rt::AppOptions o;
  o.headless = true;
  o.seed = 1;
  o.dataDir =
      std::filesystem::temp_directory_path() / ("skybolt-busiest-scene-" + std::to_string(::getpid()));
  rt::App app(o);
  std::ostringstream out, err;
  rt::Driver driver(app, out, err, "busiest scene");
  std::vector<rt::ScriptCommand> commands;
  if (!app.Start() || rt::ScriptParser::Parse(kBusiestScene, commands) || driver.Run(commands) != 0) {
    state.SkipWithError(("cannot reach the scene: " + err.str()).c_str());
    return;
  }
  rt::RenderSystem& render = *rt::RenderSystem::Current();
  rt::SoftwareTarget target(rt::Screen::width, rt::Screen::height);
  render.DrawFrame(target);  // the first draw rasterises what is on screen
  const int firstDraw = target.cache().Rasterisations();
  render.DrawFrame(target);
  const int redraw = target.cache().Rasterisations() - firstDraw;
  for (auto _ : state) {
    state.PauseTiming();
    skybolt::PlayerController::playerHealth = 3;  // the boss's fire must not end the run
    app.Step();
    state.ResumeTiming();
    render.DrawFrame(target);
  }
  // The same frame drawn again rasterises nothing; later frames only what comes
  // into view at a new size (new shots, a pulse's next size), once each.
  state.counters["svg_rasterisations_on_redraw"] = redraw;
  state.counters["svg_rasterisations_per_frame"] = benchmark::Counter(
      target.cache().Rasterisations() - firstDraw - redraw, benchmark::Counter::kAvgIterations);
  std::filesystem::remove_all(o.dataDir);
}

// ---- windows under a display: OpenGL vs software ---------------------------

void BM_Window(benchmark::State& state, const char* driver) {
  int w = static_cast<int>(state.range(0)), h = w * 16 / 9;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || !std::getenv("DISPLAY")) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  // As the game's window: the software renderer writes into the window's own
  // pixels, not through an OpenGL texture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, w, h, 0);
  int index = -1;
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo d;
    if (SDL_GetRenderDriverInfo(i, &d) == 0 && std::string(d.name) == driver) index = i;
  }
  SDL_Renderer* r = SDL_CreateRenderer(window, index, 0);
  SDL_RendererInfo info;
  if (!r || SDL_GetRendererInfo(r, &info) != 0 || std::string(info.name) != driver) {
    state.SkipWithError((std::string("no ") + driver + " renderer").c_str());
    if (r) SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    return;
  }
  {
    GameplayScene scene(w);
    struct WindowTarget : rt::RenderTarget {
      SDL_Renderer* r;
      SDL_Window* win;
      rt::TextureCache textures;
      WindowTarget(SDL_Renderer* rr, SDL_Window* ww) : r(rr), win(ww), textures(rr) {}
      SDL_Renderer* renderer() override { return r; }
      rt::TextureCache& cache() override { return textures; }
      void DrawableSize(int& ow, int& oh) override { SDL_GetRendererOutputSize(r, &ow, &oh); }
      void Present() override { SDL_RenderPresent(r); }
    } target(r, window);
    int frame = 0;
    scene.render().DrawFrame(target);
    target.Present();
    for (auto _ : state) {
      scene.Advance(++frame);
      scene.render().DrawFrame(target);
      target.Present();
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
  }
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(window);
}

}  // namespace

BENCHMARK(BM_PlainSdl)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OurRenderer)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusiestGalleryScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlitKind)
    ->ArgNames({"kind", "ours"})
    ->ArgsProduct({{kOpaque, kTranslucent, kTinted, kTurned, kFill, kFaded}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Window, opengl, "opengl")
    ->Arg(540)
    ->Arg(1080)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Window, software, "software")
    ->Arg(540)
    ->Arg(1080)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_MAIN();
