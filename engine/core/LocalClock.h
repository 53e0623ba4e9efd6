#pragma once
// LocalClock: a moment as the player's own clock shows it, for messages such as
// "not saved since 14:05".
#include <cstdint>
#include <string>

namespace rt {

// Seconds since 1970 as "HH:MM" in local time.
std::string LocalClockTime(int64_t unixTime);

}  // namespace rt
