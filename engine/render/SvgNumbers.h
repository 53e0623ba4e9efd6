#pragma once
// SvgNumbers: finds a number in SVG text that the SVG library cannot hold. It
// keeps coordinates as floats, reads a larger literal as infinity, and a
// gradient holding one crashes its rasteriser (cx="1e999"), so such art is
// refused at load instead of handed over.
#include <string_view>

namespace rt {

// The first number literal whose magnitude is beyond a float's range, or an
// empty view when there is none. Colours and references (#1e999a) are not
// numbers.
std::string_view FindOverflowingSvgNumber(std::string_view svg);

}  // namespace rt
