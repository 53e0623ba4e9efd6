#pragma once
// SpriteSvgSize: the size an SVG document states on its root element, read
// without parsing the document. Checking art by handing it to the SVG library
// costs a full parse of every path, which was most of a scene's first load;
// the library rejects a document that states its size only when it reads a
// different size than the one stated, which is known from the tags alone.
#include <cstddef>
#include <string_view>

namespace rt {

struct SpriteSvgSize {
  int width = 0;  // whole pixels ("1080" or "1080px") on the root element; 0 if not stated so
  int height = 0;
  // The library reads exactly this size, so it accepts the document. False
  // whenever the tags are anything but plain: then only the library can tell.
  bool certain = false;

  bool Stated() const { return width > 0 && height > 0; }
  // `root` is where the document's "<svg" starts.
  static SpriteSvgSize Read(std::string_view svg, size_t root);
};

}  // namespace rt
