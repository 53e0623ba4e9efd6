/*
 * Converts through the C library's local calendar fields, then formats them.
 */
#include "engine/core/LocalClock.h"

#include <ctime>

namespace rt {

std::string LocalClockTime(int64_t unixTime) {
  const auto t = static_cast<std::time_t>(unixTime);
  std::tm local{};
  // Fills our own struct, where localtime would share a static one.
  localtime_r(&t, &local);
  char text[16];
  std::strftime(text, sizeof text, "%H:%M", &local);
  return text;
}

}  // namespace rt
