#pragma once
// Sprite: a handle to vector art under assets/sprites. The SVG is read and checked
// once at load; the renderer rasterises it at the pixel size it is drawn at and
// caches that texture (see TextureCache). A default-constructed Sprite is "none".
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/data/Fields.h"
#include "engine/render/Rect.h"

namespace rt {

struct SpriteAsset {
  SpriteAsset();
  uint64_t id;         // unique for the process: texture caches key on it, never on an address
  std::string name;    // "jets/jet_1": path under the sprites folder, no extension
  std::string path;    // the file it was read from
  std::string svg;     // file contents, rasterised on demand
  int pixelWidth = 0;  // natural size of the art in pixels
  int pixelHeight = 0;
  float pixelsPerUnit = 100;
};

class Sprite {
 public:
  Sprite() = default;
  explicit Sprite(std::shared_ptr<const SpriteAsset> asset) : asset_(std::move(asset)) {}

  // Loads "name" from the App's assets/sprites folder (".svg" added when missing),
  // or an absolute path. Cached per file. On failure returns an empty Sprite and
  // sets `error` to a message naming the file and the reason.
  static Sprite Load(std::string_view name, std::string* error = nullptr);
  // The sprite data wrote as `name` when it was loaded already, else none;
  // never reads a file.
  static Sprite Loaded(std::string_view name);
  // Parses SVG text directly (tests, generated art).
  static Sprite FromSvg(std::string name, std::string svg, std::string* error = nullptr);

  explicit operator bool() const { return asset_ != nullptr; }
  bool operator==(const Sprite& o) const { return asset_ == o.asset_; }
  const std::string& name() const;
  // The art's rectangle in pixels, origin at its top-left corner.
  Rect rect() const;
  float pixelsPerUnit() const { return asset_ ? asset_->pixelsPerUnit : 100; }
  // Size in world units at scale 1.
  Vec2 worldSize() const;
  const SpriteAsset* asset() const { return asset_.get(); }

 private:
  std::shared_ptr<const SpriteAsset> asset_;
};

template <>
struct FieldCodec<Sprite> {
  static Json Write(const Sprite& s) { return s ? Json(s.name()) : Json(nullptr); }
  static bool Read(const Json& j, Sprite& s, BindContext& ctx);
};

}  // namespace rt
