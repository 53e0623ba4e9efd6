#pragma once
// Text: a line or paragraph in DejaVu Sans, rendered by SDL2_ttf at the pixel
// size it is drawn at and cached until the text, size or wrap width changes.
// Wraps at the rectangle's width; may overflow it vertically.
#include <span>
#include <string>

#include "engine/ui/Graphic.h"

namespace rt {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
enum class FontStyle { Normal, Bold };
std::span<const char* const> EnumNames(TextAnchor);
std::span<const char* const> EnumNames(FontStyle);

class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 14;  // canvas units
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  std::string font = "DejaVuSans";  // a face of the DejaVu family

  // The TrueType file of `font` and `fontStyle`; built again only when they
  // change, as every text asks for it every frame.
  const std::string& FontFile() const;
  void DrawGraphic(RenderContext& context, Color tint) override;
  void Reflect(Fields& fields) override;

 private:
  mutable std::string fontFile_, fileFont_;  // the file, and the `font` it was built for
  mutable FontStyle fileStyle_ = FontStyle::Normal;
};

}  // namespace rt
