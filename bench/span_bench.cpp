// Span images against plain pixels on the game's own art: every sprite and
// text a windowed 1080 x 1920 session draws, at the size it draws it
// (bench/data/drawn_art.txt), rasterised as the texture cache does.
// BM_Bytes: what each form holds, sprites and text apart, how many images are
// larger as spans, and what encoding costs. BM_Blit: drawing every image once
// into a 1080 x 1920 target with SDL's blitter, with our own blits from plain
// pixels, and from spans (untinted, tinted), for opaque art, art with alpha
// and text apart. BM_Decode: plain pixels made again from spans.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/SoftBlit.h"
#include "engine/render/SpanImage.h"
#include "engine/render/SpritePixels.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kTargetWidth = 1080, kTargetHeight = 1920;
// Xvfb's window: XRGB, sprites stored as ARGB (or XRGB when opaque).
constexpr Uint32 kTargetFormat = SDL_PIXELFORMAT_XRGB8888;

struct Art {
  bool text = false;
  SDL_Surface* surface = nullptr;  // 32-bit, ARGB or XRGB
  bool opaque = false;
  rt::SpanImage spans;
  double encodeMs = 0;
};

std::filesystem::path Source(const std::string& relative) {
  return std::filesystem::path(SKYBOLT_SOURCE_DIR) / relative;
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

SDL_Surface* Sprite(const std::string& line) {
  std::istringstream in(line);
  std::string kind, path;
  int width = 0, height = 0, variant = 0;
  in >> kind >> path >> width >> height >> variant;
  rt::SpritePixelsRequest request{
      width, height, (variant & 1) != 0, (variant & 2) != 0, (variant & 4) != 0, kTargetFormat};
  return rt::MakeSpritePixels(ReadFile(Source(path)), request).surface;
}

SDL_Surface* Text(const std::string& line) {
  // text FONT|PIXELS|WRAP|ALIGN|OUTLINE|TEXT
  std::vector<std::string> fields;
  std::string rest = line.substr(5);
  for (int i = 0; i < 5; ++i) {
    const size_t bar = rest.find('|');
    fields.push_back(rest.substr(0, bar));
    rest = rest.substr(bar + 1);
  }
  if (!TTF_WasInit()) TTF_Init();
  TTF_Font* font = TTF_OpenFont(Source(fields[0]).c_str(), std::stoi(fields[1]));
  if (!font) return nullptr;
  const int outline = std::stoi(fields[4]);
  if (outline > 0) TTF_SetFontOutline(font, outline);
  const int wrap = std::stoi(fields[2]) + 2 * outline;
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, rest.c_str(), {255, 255, 255, 255}, wrap);
  TTF_CloseFont(font);
  return surface;
}

const std::vector<Art>& AllArt() {
  static std::vector<Art> art = [] {
    std::vector<Art> all;
    std::ifstream in(Source("bench/data/drawn_art.txt"));
    for (std::string line; std::getline(in, line);) {
      if (line.empty() || line[0] == '#') continue;
      Art a;
      a.text = line.rfind("text ", 0) == 0;
      a.surface = a.text ? Text(line) : Sprite(line);
      if (!a.surface || a.surface->format->BytesPerPixel != 4) continue;
      a.opaque = a.surface->format->Amask == 0;
      const auto begin = Clock::now();
      a.spans = rt::SpanImage::Encode(static_cast<const uint32_t*>(a.surface->pixels), a.surface->w,
                                      a.surface->h, a.surface->pitch / 4, !a.opaque);
      a.encodeMs = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
      all.push_back(std::move(a));
    }
    return all;
  }();
  return art;
}

double MiB(size_t bytes) { return static_cast<double>(bytes) / (1 << 20); }

void BM_Bytes(benchmark::State& state) {
  const std::vector<Art>& art = AllArt();
  for (auto _ : state) benchmark::DoNotOptimize(art.size());
  for (bool text : {false, true}) {
    size_t plain = 0, spans = 0, larger = 0, count = 0, largerPlain = 0;
    double encodeMs = 0, worstEncodeMs = 0;
    for (const Art& a : art) {
      if (a.text != text) continue;
      const size_t p = size_t{4} * a.surface->w * a.surface->h;
      ++count;
      plain += p;
      spans += a.spans.bytes();
      if (a.spans.bytes() > p) {
        ++larger;
        largerPlain += p;
      }
      encodeMs += a.encodeMs;
      worstEncodeMs = std::max(worstEncodeMs, a.encodeMs);
    }
    const std::string kind = text ? "text_" : "sprite_";
    state.counters[kind + "images"] = static_cast<double>(count);
    state.counters[kind + "plain_MiB"] = MiB(plain);
    state.counters[kind + "span_MiB"] = MiB(spans);
    state.counters[kind + "span_percent"] = plain ? 100.0 * static_cast<double>(spans) / plain : 0;
    state.counters[kind + "larger_as_spans"] = static_cast<double>(larger);
    state.counters[kind + "larger_plain_MiB"] = MiB(largerPlain);
    state.counters[kind + "encode_ms"] = encodeMs;
    state.counters[kind + "encode_worst_ms"] = worstEncodeMs;
  }
}
BENCHMARK(BM_Bytes)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same art held as plain pixels and as spans, for the renderer's blits.
struct Textures {
  rt::SoftTexture plain, spans;
};

const std::vector<Textures>& AllTextures() {
  static std::vector<Textures> textures = [] {
    std::vector<Textures> all;
    for (const Art& a : AllArt()) {
      Textures t;
      t.plain.pixels = static_cast<const uint32_t*>(a.surface->pixels);
      t.plain.pitch = a.surface->pitch / 4;
      t.plain.width = a.surface->w;
      t.plain.height = a.surface->h;
      t.plain.alpha = !a.opaque;
      t.plain.opaque = a.opaque;
      t.plain.FindRows();
      t.spans = t.plain;
      t.spans.pixels = nullptr;
      t.spans.rows.clear();
      t.spans.spans = std::make_shared<rt::SpanImage>(a.spans);
      all.push_back(std::move(t));
    }
    return all;
  }();
  return textures;
}

// Which art: 0 opaque sprites, 1 sprites with alpha, 2 text.
bool InSet(const Art& a, int set) { return set == 2 ? a.text : !a.text && a.opaque == (set == 0); }

// kind 0: SDL's blitter, 1: our blit from plain pixels, 2: from spans. tint 0: none, 1: colour and alpha.
void BM_Blit(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  const bool tinted = state.range(1) != 0;
  const int set = static_cast<int>(state.range(2));
  const std::vector<Art>& art = AllArt();
  const std::vector<Textures>& textures = AllTextures();
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kTargetWidth, kTargetHeight, 32, kTargetFormat);
  SDL_FillRect(target, nullptr, 0xFF204060);
  const rt::PixelTarget pixels = rt::PixelTarget::Of(target);
  const SDL_Color tint = tinted ? SDL_Color{0xC0, 0xE0, 0xFF, 200} : SDL_Color{255, 255, 255, 255};
  const SDL_Rect clip{0, 0, kTargetWidth, kTargetHeight};
  size_t count = 0, px = 0, runs = 0;
  for (const Art& a : art)
    if (InSet(a, set)) {
      ++count;
      px += size_t{1} * a.surface->w * a.surface->h;
      runs += a.spans.runs();
    }
  for (auto _ : state) {
    for (size_t i = 0; i < art.size(); ++i) {
      const Art& a = art[i];
      if (!InSet(a, set)) continue;
      const SDL_Rect dst{(kTargetWidth - a.surface->w) / 2, (kTargetHeight - a.surface->h) / 2, a.surface->w,
                         a.surface->h};
      // Opaque art is copied unblended unless faded, as the renderer does.
      const bool blend = !a.opaque || tint.a != 255;
      if (kind == 0) {
        SDL_SetSurfaceBlendMode(a.surface, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetSurfaceColorMod(a.surface, tint.r, tint.g, tint.b);
        SDL_SetSurfaceAlphaMod(a.surface, tint.a);
        SDL_Rect to = dst;
        SDL_BlitSurface(a.surface, nullptr, target, &to);
      } else {
        const rt::SoftTexture& t = kind == 1 ? textures[i].plain : textures[i].spans;
        rt::softblit::Copy(pixels, clip, t, {0, 0, dst.w, dst.h}, dst.x, dst.y,
                           rt::softblit::TintFor(t, tint), blend);
      }
    }
    benchmark::ClobberMemory();
  }
  state.counters["images"] = static_cast<double>(count);
  state.counters["Mpixels"] = static_cast<double>(px) / 1e6;
  state.counters["pixels_per_run"] = runs ? static_cast<double>(px) / static_cast<double>(runs) : 0;
  SDL_FreeSurface(target);
}
BENCHMARK(BM_Blit)
    ->ArgNames({"kind", "tint", "set"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

// Plain pixels made again from spans (what a copy that needs them pays once,
// on its first draw): the same sets as BM_Blit.
void BM_Decode(benchmark::State& state) {
  const int set = static_cast<int>(state.range(0));
  const std::vector<Art>& art = AllArt();
  std::vector<uint32_t> out;
  size_t count = 0, worstPixels = 0;
  for (auto _ : state) {
    count = 0;
    for (const Art& a : art) {
      if (!InSet(a, set)) continue;
      ++count;
      out.resize(size_t{1} * a.spans.width() * a.spans.height());
      a.spans.Decode(out.data(), a.spans.width());
      worstPixels = std::max(worstPixels, out.size());
    }
    benchmark::ClobberMemory();
  }
  state.counters["images"] = static_cast<double>(count);
  state.counters["largest_Mpixels"] = static_cast<double>(worstPixels) / 1e6;
}
BENCHMARK(BM_Decode)->ArgName("set")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
