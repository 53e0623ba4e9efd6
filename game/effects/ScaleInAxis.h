#pragma once
// ScaleInAxis: which axis of a widget ScaleObject pulses.
#include <array>
#include <span>

namespace skybolt {

enum class ScaleInAxis { X = 0, Y = 1 };

inline std::span<const char* const> EnumNames(ScaleInAxis) {
  static constexpr std::array<const char*, 2> names{"X", "Y"};
  return names;
}

}  // namespace skybolt
