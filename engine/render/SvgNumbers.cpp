#include "engine/render/SvgNumbers.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <string>

namespace rt {

namespace {

// Only a literal with an exponent or more digits than this can leave a
// float's range; the rest are skipped without converting them.
constexpr size_t kDigitsAFloatHolds = 38;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlphaNumeric(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool InNumber(char c) { return IsDigit(c) || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-'; }

// Path data glues numbers together ("0.5-1e999"), so a run is read number by
// number as the library would.
std::string_view OverflowIn(std::string_view run) {
  const std::string text(run);
  const char* p = text.c_str();
  const char* end = p + text.size();
  while (p < end) {
    char* next = nullptr;
    const double value = std::strtod(p, &next);
    if (next == p) {
      ++p;
      continue;
    }
    if (!(std::fabs(value) <= FLT_MAX)) return run.substr(p - text.c_str(), next - p);
    p = next;
  }
  return {};
}

}  // namespace

std::string_view FindOverflowingSvgNumber(std::string_view svg) {
  size_t i = 0;
  while (i < svg.size()) {
    if (svg[i] == '#') {  // a colour or a reference: hex digits and names
      ++i;
      while (i < svg.size() && IsAlphaNumeric(svg[i])) ++i;
      continue;
    }
    if (!IsDigit(svg[i]) && svg[i] != '.') {
      ++i;
      continue;
    }
    size_t end = i;
    size_t digits = 0;
    bool exponent = false;
    for (; end < svg.size() && InNumber(svg[end]); ++end) {
      digits += IsDigit(svg[end]) ? 1 : 0;
      exponent = exponent || svg[end] == 'e' || svg[end] == 'E';
    }
    if (exponent || digits > kDigitsAFloatHolds) {
      if (const std::string_view overflow = OverflowIn(svg.substr(i, end - i)); !overflow.empty())
        return overflow;
    }
    i = end;
  }
  return {};
}

}  // namespace rt
