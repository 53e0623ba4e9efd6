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

#include <charconv>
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
}  // namespace std
#endif
