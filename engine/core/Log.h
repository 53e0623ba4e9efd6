#pragma once
// Two logs. rt::Log carries the game's debug-log lines, word for word; the driver
// prints each one as {"log": ...}. rt::Warn / rt::Error go to the operational log
// (standard error and the state folder) for diagnostics about the program itself.
#include <fmt/format.h>

#include <functional>
#include <iterator>
#include <string>
#include <string_view>

namespace rt {

void Log(std::string_view line);
// Whether a debug line goes anywhere (a sink, or standard error): when not, a
// formatted line is not even built, and one that is goes through a buffer on
// the stack, so logging in a frame allocates nothing.
bool LogHeard();
template <class... A>
void Log(fmt::format_string<A...> f, A&&... args) {
  if (!LogHeard()) return;
  fmt::memory_buffer line;
  fmt::format_to(std::back_inserter(line), f, std::forward<A>(args)...);
  Log(std::string_view(line.data(), line.size()));
}

void Warn(std::string_view line);
void Error(std::string_view line);
template <class... A>
void Warn(fmt::format_string<A...> f, A&&... args) {
  Warn(std::string_view(fmt::format(f, std::forward<A>(args)...)));
}
template <class... A>
void Error(fmt::format_string<A...> f, A&&... args) {
  Error(std::string_view(fmt::format(f, std::forward<A>(args)...)));
}

// Listeners of the debug log (the driver, tests). Reset with each App.
struct LogSinks {
  using Sink = std::function<void(std::string_view)>;
  static int Add(Sink sink);
  static void Remove(int id);
  static void Reset();
  // Operational messages counted since the App started; tests assert on them.
  static int ErrorCount();
  static const std::string& LastError();
  // Also writes the operational log to `file` (kept to a few rotated files).
  // Returns false, with a warning, when the file cannot be opened.
  static bool AddOperationalFile(const std::string& file);
  // Whether debug lines also go to standard error (windowed play with --verbose).
  static inline bool echoToStderr = false;
  // Whether debug lines also go to the operational log file, once there is one
  // (windowed play).
  static inline bool debugToFile = false;
};

}  // namespace rt
