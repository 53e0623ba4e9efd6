#pragma once
// Force-included into every source of the browser build (cmake/web.cmake) and
// nowhere else. Emscripten 3.1.6 (Debian 12) ships an LLVM 13 libc++ that lacks
// three C++20 pieces the runtime uses; each is bridged here so that engine/ and
// game/ compile unchanged. Drop a piece once the toolchain has it.
//  1. <coroutine>: only <experimental/coroutine>. Its names are brought into std
//     (clang 14 runs C++20 coroutines on them); the `coroutine` file beside this
//     one answers #include <coroutine>.
//  2. std::bit_cast: clang's builtin does the work.
//  3. std::to_chars for float: the shortest "%.*g" form that reads back as the
//     same float (the store writes floats this way).
//  4. std::from_chars for double and float (general format): the span of the
//     decimal form found first, as from_chars would take it, then strtod.
#if defined(__cplusplus) && __cplusplus >= 202002L
#include <version>

#if !defined(__cpp_lib_coroutine)
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

#if !defined(__cpp_lib_bit_cast)
#include <type_traits>
namespace std {
template <class To, class From,
          class = enable_if_t<sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
                              is_trivially_copyable_v<From>>>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

#include <strings.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
namespace std {
inline to_chars_result to_chars(char* first, char* last, float value) {
  char text[32];
  int length = 0;
  for (int digits = 1; digits <= 9; ++digits) {
    length = snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (strtof(text, nullptr) == value) break;
  }
  if (length < 0 || length > last - first) return {last, errc::value_too_large};
  memcpy(first, text, static_cast<size_t>(length));
  return {first + length, errc{}};
}

// The length of the number from_chars would read at `first` (no sign other than
// '-', no spaces, no hex), 0 when none.
inline ptrdiff_t skybolt_decimal_span(const char* first, const char* last) {
  const char* p = first;
  auto digits = [&] {
    const char* from = p;
    while (p < last && *p >= '0' && *p <= '9') ++p;
    return p - from;
  };
  if (p < last && *p == '-') ++p;
  for (const char* word : {"infinity", "inf", "nan"}) {
    const size_t n = strlen(word);
    if (static_cast<size_t>(last - p) >= n && strncasecmp(p, word, n) == 0) return p + n - first;
  }
  ptrdiff_t mantissa = digits();
  if (p < last && *p == '.') {
    ++p;
    mantissa += digits();
  }
  if (mantissa == 0) return 0;
  if (p < last && (*p == 'e' || *p == 'E')) {
    const char* e = p++;
    if (p < last && (*p == '+' || *p == '-')) ++p;
    if (digits() == 0) p = e;
  }
  return p - first;
}

inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  const ptrdiff_t n = skybolt_decimal_span(first, last);
  if (n == 0) return {first, errc::invalid_argument};
  char buffer[128];
  if (n >= static_cast<ptrdiff_t>(sizeof buffer)) return {first, errc::invalid_argument};
  memcpy(buffer, first, static_cast<size_t>(n));
  buffer[n] = '\0';
  errno = 0;
  const double parsed = strtod(buffer, nullptr);
  if (errno == ERANGE) return {first + n, errc::result_out_of_range};
  value = parsed;
  return {first + n, errc{}};
}

inline from_chars_result from_chars(const char* first, const char* last, float& value) {
  double wide = 0;
  from_chars_result r = from_chars(first, last, wide);
  if (r.ec == errc{} && isfinite(wide) && fabs(wide) > 3.4028234663852886e38)
    return {r.ptr, errc::result_out_of_range};
  if (r.ec == errc{}) value = static_cast<float>(wide);
  return r;
}
}  // namespace std
#endif
