/*
 * Works out the scale and bars that fit the logical screen into a drawable.
 */
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace rt {

Letterbox::Letterbox(int pixelWidth, int pixelHeight) : pixelWidth_(pixelWidth), pixelHeight_(pixelHeight) {
  if (pixelWidth <= 0 || pixelHeight <= 0) return;
  // The smaller ratio fits both sides: 1080 x 2400 gives min(1, 1.25) = 1 and bars of 240 pixels
  // above and below.
  scale_ = std::min(static_cast<float>(pixelWidth) / Screen::width,
                    static_cast<float>(pixelHeight) / Screen::height);
  // Whole-pixel bars keep every sprite on the pixel grid.
  offset_ = {std::floor((pixelWidth - Screen::width * scale_) / 2),
             std::floor((pixelHeight - Screen::height * scale_) / 2)};
}

Rect Letterbox::ViewportPixels() const {
  return {offset_.x, offset_.y, std::round(Screen::width * scale_), std::round(Screen::height * scale_)};
}

}  // namespace rt
