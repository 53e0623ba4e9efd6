#include "engine/render/Sprite.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <filesystem>
#include <unordered_map>

#include "engine/core/AssetsFolder.h"
#include "engine/core/TextMap.h"
#include "engine/data/DataFile.h"
#include "engine/render/SpriteSvgSize.h"
#include "engine/render/SvgNumbers.h"
#include "engine/render/SvgSurface.h"

namespace rt {

namespace {

using AssetMap = TextMap<std::shared_ptr<const SpriteAsset>>;

// Sprite files never change while the game runs, so one cache serves every App.
AssetMap& AssetCache() {
  static AssetMap cache;
  return cache;
}

// The same assets by the name as data writes it, per assets folder: a sprite
// field bound on every load costs a lookup and no path arithmetic.
AssetMap& ByWrittenName() {
  static std::unordered_map<std::string, AssetMap> byFolder;
  return byFolder[AssetsFolder::Path().native()];
}

std::filesystem::path SpritesDir() { return AssetsFolder::Path() / "sprites"; }

bool MeasureSvg(SpriteAsset& asset, std::string& reason) {
  const size_t start = asset.svg.find("<svg");
  if (start == std::string::npos) {
    reason = "not an SVG document";
    return false;
  }
  // Art that states its size in whole pixels needs no rasterising to be
  // measured (a full-size rasterisation of every sprite at load, full-screen
  // backgrounds among them, cost most of the start-up); plain tags need not
  // even be parsed. The rest is checked by rasterising one pixel: the size a
  // file states never decides what measuring it costs (23200.5 pixels
  // rasterised whole overran the library's buffer).
  const SpriteSvgSize size = SpriteSvgSize::Read(asset.svg, start);
  if (size.tooLarge) {
    reason = fmt::format("the SVG states a size over {} pixels", SpriteSvgSize::kLargestPixels);
    return false;
  }
  if (!size.Stated()) {
    reason = "the SVG states no size (a width and height, or a viewBox)";
    return false;
  }
  if (const std::string_view number = FindOverflowingSvgNumber(asset.svg); !number.empty()) {
    reason = fmt::format("the number {} is too large to draw", number);
    return false;
  }
  asset.pixelWidth = size.width;
  asset.pixelHeight = size.height;
  if (size.certain) return true;
  SDL_Surface* surface = RasteriseSvg(asset.svg, 1, 1);
  if (!surface) {
    reason = std::string("cannot parse the SVG: ") + IMG_GetError();
    return false;
  }
  SDL_FreeSurface(surface);
  return true;
}

}  // namespace

SpriteAsset::SpriteAsset() {
  static uint64_t nextId = 1;
  id = nextId++;
}

Sprite Sprite::FromSvg(std::string name, std::string svg, std::string* error) {
  auto asset = std::make_shared<SpriteAsset>();
  asset->name = std::move(name);
  asset->path = asset->name;
  asset->svg = std::move(svg);
  std::string reason;
  if (!MeasureSvg(*asset, reason)) {
    if (error) *error = "sprite " + asset->name + ": " + reason;
    return {};
  }
  return Sprite(std::move(asset));
}

Sprite Sprite::Loaded(std::string_view name) {
  AssetMap& byName = ByWrittenName();
  auto it = byName.find(name);
  return it != byName.end() ? Sprite(it->second) : Sprite();
}

Sprite Sprite::Load(std::string_view name, std::string* error) {
  AssetMap& byName = ByWrittenName();
  if (auto it = byName.find(name); it != byName.end()) return Sprite(it->second);
  std::filesystem::path file(name);
  std::string spriteName(name);
  if (file.extension() != ".svg")
    file += ".svg";
  else
    spriteName = std::filesystem::path(name).replace_extension().string();
  if (file.is_relative()) file = SpritesDir() / file;
  std::string key = file.lexically_normal().string();

  auto& cache = AssetCache();
  if (auto it = cache.find(key); it != cache.end()) {
    byName.emplace(name, it->second);
    return Sprite(it->second);
  }

  std::string svg;
  if (std::string reason; !DataFile::ReadText(key, svg, reason)) {
    if (error) *error = "sprite file " + reason;
    return {};
  }
  auto asset = std::make_shared<SpriteAsset>();
  asset->svg = std::move(svg);
  asset->name = spriteName;
  asset->path = key;
  std::string reason;
  if (!MeasureSvg(*asset, reason)) {
    if (error) *error = "sprite file " + key + " is broken: " + reason;
    return {};
  }
  cache.emplace(key, asset);
  byName.emplace(name, asset);
  return Sprite(std::move(asset));
}

const std::string& Sprite::name() const {
  static const std::string none;
  return asset_ ? asset_->name : none;
}

Rect Sprite::rect() const {
  if (!asset_) return {};
  return {0, 0, static_cast<float>(asset_->pixelWidth), static_cast<float>(asset_->pixelHeight)};
}

Vec2 Sprite::worldSize() const {
  if (!asset_) return {};
  return Vec2{static_cast<float>(asset_->pixelWidth), static_cast<float>(asset_->pixelHeight)} /
         asset_->pixelsPerUnit;
}

bool FieldCodec<Sprite>::Read(const Json& j, Sprite& s, BindContext& ctx) {
  if (j.is_null()) {
    s = Sprite();
    return true;
  }
  if (!j.is_string()) return ctx.Fail("expected a sprite name");
  std::string error;
  Sprite loaded = Sprite::Load(j.get<std::string>(), &error);
  if (!loaded) return ctx.Fail(error);
  s = loaded;
  return true;
}

}  // namespace rt
