#include "engine/render/SpriteSvgSize.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace rt {

namespace {

// The SVG library's idea of white space between names and attributes.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ':' || c == '_' ||
         c == '.' || c == '-';
}

size_t SkipSpace(std::string_view s, size_t i) {
  while (i < s.size() && IsSpace(s[i])) ++i;
  return i;
}

// A whole number of pixels at the start of `value`, closed by its quote: `1080"` or `1080px"`, else 0.
int WholePixels(std::string_view value) {
  int pixels = 0;
  size_t i = 0;
  for (; i < value.size() && value[i] >= '0' && value[i] <= '9' && pixels < 100000; ++i)
    pixels = pixels * 10 + (value[i] - '0');
  if (i == 0) return 0;
  std::string_view rest = value.substr(i);
  return rest.starts_with("\"") || rest.starts_with("px\"") ? pixels : 0;
}

// The first ` attribute="` of the root tag in whole pixels, else 0.
int StatedPixels(std::string_view rootTag, std::string_view attribute) {
  // Found without building the key (no allocation).
  size_t at = rootTag.find(attribute);
  while (at != std::string_view::npos &&
         (at == 0 || rootTag[at - 1] != ' ' || !rootTag.substr(at + attribute.size()).starts_with("=\"")))
    at = rootTag.find(attribute, at + 1);
  if (at == std::string_view::npos) return 0;
  return WholePixels(rootTag.substr(at + attribute.size() + 2));
}

// Reads the root's attributes the way the library does (name, '=', a quoted
// value, the last of a name counting) and returns false on anything less plain.
bool ReadRootSize(std::string_view tag, int& width, int& height) {
  size_t i = 3;  // past "svg"
  for (int count = 0; count < 100; ++count) {
    i = SkipSpace(tag, i);
    if (i == tag.size()) return true;
    if (tag[i] == '/') return SkipSpace(tag, i + 1) == tag.size();  // "<svg ... />"
    const size_t nameStart = i;
    while (i < tag.size() && IsNameChar(tag[i])) ++i;
    const std::string_view name = tag.substr(nameStart, i - nameStart);
    if (name.empty() || i + 1 >= tag.size() || tag[i] != '=') return false;
    const char quote = tag[i + 1];
    if (quote != '"' && quote != '\'') return false;
    const size_t valueStart = i + 2;
    const size_t valueEnd = tag.find(quote, valueStart);
    if (valueEnd == std::string_view::npos) return false;
    i = valueEnd + 1;
    if (i < tag.size() && !IsSpace(tag[i]) && tag[i] != '/') return false;
    // Single-quoted sizes never count as stated, so they never match.
    const int pixels = quote == '"' ? WholePixels(tag.substr(valueStart, i - valueStart)) : 0;
    if (name == "width") width = pixels;
    if (name == "height") height = pixels;
  }
  return false;  // more attributes than the library keeps
}

// Whether the library reads the stated size: the root is the document's first
// element, no other element is an svg (the library takes the size from every
// one), and nothing cuts the text short (it stops at a NUL byte).
bool LibraryReadsStatedSize(std::string_view svg, size_t root, int statedWidth, int statedHeight) {
  if (svg.find('\0') != std::string_view::npos) return false;
  bool rootRead = false;
  // A tag runs from a '<' in the text to the next '>'; white space may follow
  // the '<'; end tags, comments and declarations ('/', '!', '?') set nothing.
  for (size_t open = svg.find('<'); open != std::string_view::npos; open = svg.find('<', open + 1)) {
    const size_t close = svg.find('>', open + 1);
    if (close == std::string_view::npos) break;  // never closed, never read
    const std::string_view tag = svg.substr(open + 1, close - open - 1);
    const size_t nameStart = SkipSpace(tag, 0);
    const bool element =
        nameStart < tag.size() && tag[nameStart] != '/' && tag[nameStart] != '!' && tag[nameStart] != '?';
    if (open < root && element) return false;
    if (open == root) {
      int width = 0, height = 0;
      if (tag.size() > 3 && !IsSpace(tag[3])) return false;  // "<svgfoo" or "<svg/"
      if (!ReadRootSize(tag, width, height) || width != statedWidth || height != statedHeight) return false;
      rootRead = true;
    } else if (element && tag.substr(nameStart).starts_with("svg")) {
      return false;
    }
    open = close;
  }
  return rootRead;  // false when the root sits inside another tag (a comment)
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The value of the root's first ` name="..."` (or single-quoted), empty if none.
std::string_view AttributeValue(std::string_view rootTag, std::string_view name) {
  for (size_t at = rootTag.find(name); at != std::string_view::npos; at = rootTag.find(name, at + 1)) {
    const size_t equals = at + name.size();
    if (at == 0 || !IsSpace(rootTag[at - 1]) || equals + 1 >= rootTag.size() || rootTag[equals] != '=')
      continue;
    const char quote = rootTag[equals + 1];
    if (quote != '"' && quote != '\'') continue;
    const size_t end = rootTag.find(quote, equals + 2);
    if (end == std::string_view::npos) return {};
    return rootTag.substr(equals + 2, end - equals - 2);
  }
  return {};
}

// A number as the SVG library reads one (sign, digits, fraction, exponent) at
// the start of `s`; returns the characters it takes, 0 when there is none.
// Too large a number reads as infinity.
size_t ReadNumber(std::string_view s, double& value) {
  size_t i = 0;
  const bool negative = i < s.size() && s[i] == '-';
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  const size_t start = i;
  size_t digits = 0;
  for (; i < s.size() && IsDigit(s[i]); ++i) ++digits;
  if (i < s.size() && s[i] == '.')
    for (++i; i < s.size() && IsDigit(s[i]); ++i) ++digits;
  if (digits == 0) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < s.size() && IsDigit(s[j]))
      for (i = j; i < s.size() && IsDigit(s[i]);) ++i;
  }
  const auto [end, error] = std::from_chars(s.data() + start, s.data() + i, value);
  if (error == std::errc::result_out_of_range) value = std::numeric_limits<double>::infinity();
  if (negative) value = -value;
  return end == s.data() + i || error == std::errc::result_out_of_range ? i : 0;
}

// A length in pixels at 96 per inch; 0 for a relative unit (%, em, ex) or no number.
double LengthPixels(std::string_view value) {
  value = value.substr(SkipSpace(value, 0));
  double number = 0;
  const size_t used = ReadNumber(value, number);
  if (used == 0) return 0;
  constexpr double kPerInch = 96;
  const std::string_view unit = value.substr(used, 2);
  if (unit == "pt") return number * kPerInch / 72;
  if (unit == "pc") return number * kPerInch / 6;
  if (unit == "mm") return number * kPerInch / 25.4;
  if (unit == "cm") return number * kPerInch / 2.54;
  if (unit == "in") return number * kPerInch;
  if (unit.starts_with("%") || unit == "em" || unit == "ex") return 0;
  return number;
}

// The width and height of "min-x min-y width height" (spaces or commas between).
bool ViewBoxSize(std::string_view value, double& width, double& height) {
  double numbers[4] = {};
  size_t i = 0;
  for (double& number : numbers) {
    while (i < value.size() && (IsSpace(value[i]) || value[i] == ',')) ++i;
    const size_t used = ReadNumber(value.substr(i), number);
    if (used == 0) return false;
    i += used;
  }
  width = numbers[2];
  height = numbers[3];
  return true;
}

}  // namespace

SpriteSvgSize SpriteSvgSize::Read(std::string_view svg, size_t root) {
  SpriteSvgSize size;
  const std::string_view rootTag = svg.substr(root, svg.find('>', root) - root);
  const int wholeWidth = StatedPixels(rootTag, "width");
  const int wholeHeight = StatedPixels(rootTag, "height");
  if (wholeWidth > 0 && wholeHeight > 0 && LibraryReadsStatedSize(svg, root, wholeWidth, wholeHeight)) {
    size.width = wholeWidth;
    size.height = wholeHeight;
    size.certain = true;
    return size;
  }
  double width = LengthPixels(AttributeValue(rootTag, "width"));
  double height = LengthPixels(AttributeValue(rootTag, "height"));
  // As the library does, a side the root leaves out (or states as 0) is the viewBox's.
  double boxWidth = 0, boxHeight = 0;
  if ((width <= 0 || height <= 0) && ViewBoxSize(AttributeValue(rootTag, "viewBox"), boxWidth, boxHeight)) {
    if (width <= 0) width = boxWidth;
    if (height <= 0) height = boxHeight;
  }
  if (width > kLargestPixels || height > kLargestPixels) {
    size.tooLarge = true;
    return size;
  }
  // Rounded up in single precision, as the library sizes its surface.
  if (width > 0) size.width = static_cast<int>(std::ceil(static_cast<float>(width)));
  if (height > 0) size.height = static_cast<int>(std::ceil(static_cast<float>(height)));
  return size;
}

}  // namespace rt
