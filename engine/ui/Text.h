#pragma once
// Text: a line or paragraph in one of the game's fonts (assets/fonts, never a
// system folder: the browser build has none), rendered by SDL2_ttf at the pixel
// size it is drawn at and cached until the text, size or wrap width changes.
// Wraps at the rectangle's width; may overflow it vertically. Headings may draw
// an outline and a drop shadow under their letters.
#include <SDL.h>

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
  // A family of assets/fonts: "OpenSans" for body text, "LeagueSpartan" for
  // display text (titles, buttons); an unknown name reads as the body family.
  std::string font = "OpenSans";
  float outlineWidth = 0;  // canvas units around every letter; 0 draws none
  Color outlineColor{0.03f, 0.07f, 0.16f, 1};
  Vec2 shadowOffset;  // canvas units, y down; (0, 0) draws no shadow
  Color shadowColor{0.01f, 0.02f, 0.08f, 0.5f};

  // The font file of `font` and `fontStyle`; built again only when they
  // change, as every text asks for it every frame.
  const std::string& FontFile() const;
  void DrawGraphic(RenderContext& context, Color tint) override;
  // Its letters (and outline) are rendered ahead, a few each frame, for its
  // first draw to find them.
  void PrepareGraphic(RenderContext& context) override;
  void Reflect(Fields& fields) override;

 private:
  // The pixel sizes it is drawn at where it is now; false when it has no place.
  struct Sizes {
    SDL_Rect box;
    float pixelsPerUnit;
    int pixelSize, wrap, column, outline;
  };
  bool DrawnSizes(RenderContext& context, Sizes& sizes, float& angle) const;
  mutable std::string fontFile_, fileFont_;  // the file, and the `font` it was built for
  mutable FontStyle fileStyle_ = FontStyle::Normal;
};

}  // namespace rt
