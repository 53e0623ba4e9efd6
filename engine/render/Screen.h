#pragma once
// The logical screen every game coordinate in pixels refers to (1080 x 1920,
// origin top-left, y down), and the letterbox that maps it into a window of any
// size. We do the mapping ourselves instead of SDL's logical scaling so sprites
// can be rasterised at the real pixel size they cover.
#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace rt {

struct Screen {
  static constexpr int width = 1080;
  static constexpr int height = 1920;
};

class Letterbox {
 public:
  Letterbox() = default;
  // `pixelWidth` x `pixelHeight`: the drawable size of the window (or target).
  Letterbox(int pixelWidth, int pixelHeight);

  float scale() const { return scale_; }   // window pixels per logical pixel
  Vec2 offset() const { return offset_; }  // window pixel of logical (0, 0)
  Rect ViewportPixels() const;             // the logical screen, in window pixels

  Vec2 ToLogical(Vec2 windowPixel) const { return (windowPixel - offset_) / scale_; }
  Vec2 ToWindow(Vec2 logical) const { return logical * scale_ + offset_; }

 private:
  float scale_ = 1;
  Vec2 offset_{};
  int pixelWidth_ = Screen::width, pixelHeight_ = Screen::height;
};

}  // namespace rt
