#pragma once
// SoftTexture: a texture of the software renderer as our own blitter reads it
// (see SoftBlit): its pixels, in the target's channel order, and where each
// row's art begins and ends, so clear margins cost nothing to copy.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/SpanImage.h"

namespace rt {

struct SoftTexture {
  // nullptr while the pixels are held as spans instead.
  const uint32_t* pixels = nullptr;
  int pitch = 0;  // in pixels
  int width = 0, height = 0;
  bool alpha = false;   // the layout has an alpha channel; without, every pixel is opaque
  bool bgr = false;     // red in the low byte (ABGR, XBGR) rather than the third (ARGB, XRGB)
  bool opaque = false;  // every pixel is opaque
  // Per row, the first pixel that is not fully transparent and one past the
  // last (equal: a clear row). Empty when every row is full.
  struct Row {
    uint16_t begin = 0, end = 0;
  };
  std::vector<Row> rows;
  // The pixels as rows of runs (see SpanImage), when they are held so: 1:1
  // copies draw from them, turned ones need the pixels.
  std::shared_ptr<const SpanImage> spans;

  // Finds each row's art; call once the pixels are in place.
  void FindRows();
};

}  // namespace rt
