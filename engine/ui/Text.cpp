/*
 * Draws a string as one cached texture aligned inside the widget's screen rectangle. DrawGraphic
 * scales the font size to device pixels, asks the context's cache for a texture wrapped at the box
 * width, and then offsets it by the alignment. FontFile supplies the path and rebuilds it when the
 * font or style differs from the last build.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"
#include "engine/render/RenderContext.h"

namespace rt {

namespace {
const char* const kAnchorNames[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                    "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
const char* const kStyleNames[] = {"Normal", "Bold"};
constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";
}  // namespace

std::span<const char* const> EnumNames(TextAnchor) { return kAnchorNames; }
std::span<const char* const> EnumNames(FontStyle) { return kStyleNames; }

const std::string& Text::FontFile() const {
  // The empty check matters on the first call: an empty font with Normal style would otherwise
  // match the initial keys and return an empty path.
  if (!fontFile_.empty() && fileFont_ == font && fileStyle_ == fontStyle) return fontFile_;
  std::string face = font.empty() ? "DejaVuSans" : font;
  // Bold turns "DejaVuSans" into "DejaVuSans-Bold"; a face that already contains "Bold" is left as
  // it is.
  if (fontStyle == FontStyle::Bold && face.find("Bold") == std::string::npos) face += "-Bold";
  fontFile_ = kFontDir + face + ".ttf";
  fileFont_ = font;
  fileStyle_ = fontStyle;
  return fontFile_;
}

void Text::DrawGraphic(RenderContext& context, Color tint) {
  if (text.empty()) return;
  Rect dst;
  float angle = 0;
  if (!ScreenPlacement(dst, angle)) return;
  Color c = Multiply(color, tint);
  if (c.a <= 0) return;
  float pixelsPerUnit = std::fabs(transform().lossyScale().y) * context.letterbox().scale();
  // Font size 14 at a world scale of 1.5 and a letterbox scale of 2 is rendered at 42 pixels.
  int pixelSize = static_cast<int>(std::lround(fontSize * pixelsPerUnit));
  SDL_Rect box = context.ToPixels(dst);
  // Relies on the order of TextAnchor, three columns to a row: MiddleRight is 5, so column 2 and
  // row 1.
  int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  TextTexture t =
      context.cache().Text(InstanceId(), text, FontFile(), pixelSize, box.w > 0 ? box.w : 0, column);
  if (!t.texture) return;
  int x = box.x + (column == 0 ? 0 : column == 1 ? (box.w - t.width) / 2 : box.w - t.width);
  // The offset goes negative when the text is taller than the box: middle rows then spill over
  // both edges, lower rows over the top.
  int y = box.y + (row == 0 ? 0 : row == 1 ? (box.h - t.height) / 2 : box.h - t.height);
  context.Copy(t.texture, nullptr, SDL_Rect{x, y, t.width, t.height}, c, angle);
}

void Text::Reflect(Fields& f) {
  Graphic::Reflect(f);
  f.Field("text", text);
  f.Field("fontSize", fontSize);
  f.Field("fontStyle", fontStyle);
  f.Field("alignment", alignment);
  f.Field("font", font);
}

}  // namespace rt
