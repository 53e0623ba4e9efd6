#pragma once
// The two ways to play: endless runs and the level ladder. Stored as a 32-bit value.
#include <array>
#include <cstdint>
#include <span>

namespace skybolt {

enum class GAME_MODE : int32_t { ENDLESS_MODE = 0, LEVEL_MODE = 1 };

inline std::span<const char* const> EnumNames(GAME_MODE) {
  static constexpr std::array<const char*, 2> names{"ENDLESS_MODE", "LEVEL_MODE"};
  return names;
}

}  // namespace skybolt
