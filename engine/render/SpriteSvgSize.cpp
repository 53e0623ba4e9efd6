#include "engine/render/SpriteSvgSize.h"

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
bool LibraryReadsStatedSize(std::string_view svg, size_t root, const SpriteSvgSize& size) {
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
      if (!ReadRootSize(tag, width, height) || width != size.width || height != size.height) return false;
      rootRead = true;
    } else if (element && tag.substr(nameStart).starts_with("svg")) {
      return false;
    }
    open = close;
  }
  return rootRead;  // false when the root sits inside another tag (a comment)
}

}  // namespace

SpriteSvgSize SpriteSvgSize::Read(std::string_view svg, size_t root) {
  SpriteSvgSize size;
  const std::string_view rootTag = svg.substr(root, svg.find('>', root) - root);
  size.width = StatedPixels(rootTag, "width");
  size.height = StatedPixels(rootTag, "height");
  size.certain = size.Stated() && LibraryReadsStatedSize(svg, root, size);
  return size;
}

}  // namespace rt
