#pragma once
// SpriteSvgSize: the size an SVG document states on its root element, read
// without parsing the document. Checking art by handing it to the SVG library
// costs a full parse of every path, which was most of a scene's first load;
// the library rejects a document that states its size only when it reads a
// different size than the one stated, which is known from the tags alone.
//
// The stated size is also what keeps a file from choosing what rasterising it
// costs: art is measured from its tags and only ever rasterised at the size it
// is drawn at, so a root stating 23200.5 or 1e6in pixels is measured, never
// rasterised whole.
#include <cstddef>
#include <string_view>

namespace rt {

struct SpriteSvgSize {
  // Larger stated sizes are refused: a sprite's size must fit the int pixel
  // arithmetic of drawing, whatever the file says.
  static constexpr double kLargestPixels = 1 << 30;

  // The size in pixels, rounded up: the root's width and height in any
  // absolute unit (px, pt, pc, mm, cm, in at 96 per inch), else its viewBox's;
  // 0 when the root states neither.
  int width = 0;
  int height = 0;
  bool tooLarge = false;  // a side states more than kLargestPixels (or infinity)
  // Both sides are whole pixels in plain tags and the library reads exactly
  // this size, so it accepts the document. False whenever the tags are
  // anything but plain: then only the library can tell.
  bool certain = false;

  bool Stated() const { return width > 0 && height > 0; }
  // `root` is where the document's "<svg" starts.
  static SpriteSvgSize Read(std::string_view svg, size_t root);
};

}  // namespace rt
