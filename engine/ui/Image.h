#pragma once
// Image: a sprite (or a plain colour without one) filling its RectTransform.
// Filled images show `fillAmount` of the sprite: from one side (horizontal,
// vertical) or as a pie (radial). The material's texture offset scrolls the art
// inside the rectangle, wrapping around: a repeating background moves down as
// the y offset grows. `artFit` says what a rectangle of another shape than the
// art does with it (a full-screen background on a taller screen, see Screen.h).
#include <span>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace rt {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Stretch: the art takes the rectangle's shape. Tile: the art keeps its shape at
// the rectangle's width and repeats upwards from the bottom edge (backgrounds
// made to repeat). ExtendEdges: the art keeps its shape at the rectangle's
// width, centred, and its top and bottom rows fill what is left above and below
// (a picture with sky at the top and ground at the bottom, behind widgets that
// are centred on it). Both draw the art as before when the shapes agree.
enum class ArtFit { Stretch, Tile, ExtendEdges };
std::span<const char* const> EnumNames(ImageType);
std::span<const char* const> EnumNames(FillMethod);
std::span<const char* const> EnumNames(ArtFit);

// Origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top;
// radial 0 bottom, 1 right, 2 top, 3 left.
struct Material {
  Vec2 mainTextureOffset{};  // in texture lengths; only the fraction matters
};

class Image : public Graphic {
 public:
  Sprite sprite;
  ImageType type = ImageType::Simple;  // "imageType" in data
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
  ArtFit artFit = ArtFit::Stretch;

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }
  Material& material() { return material_; }
  const Material& material() const { return material_; }

  void DrawGraphic(RenderContext& context, Color tint) override;
  bool CoversOpaquely(const Rect& screen) const override;
  void PrepareGraphic(RenderContext& context) override;
  void Reflect(Fields& fields) override;

 private:
  // Where the art goes in `dst`: all of it, or centred at its own shape.
  Rect ArtRect(Rect dst) const;
  // The art's height at `dst`'s width when artFit keeps its shape and that
  // differs from `dst`'s height; else `dst.height`.
  float FittedArtHeight(Rect dst) const;
  void DrawExtendedEdges(RenderContext& context, Rect dst, float artHeight, Color tint);
  void DrawScrolled(RenderContext& context, Rect dst, float tileHeight, Color tint);
  void DrawFilledSides(RenderContext& context, Rect dst, Color tint);
  void DrawFilledRadial(RenderContext& context, Rect dst, Color tint);
  float fillAmount_ = 1;
  Material material_;
};

}  // namespace rt
