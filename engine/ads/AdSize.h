#pragma once
// Banner sizes and anchor positions, in logical screen pixels (1080 x 1920).
#include <algorithm>
#include <array>
#include <span>

#include "engine/ads/AdValues.h"

namespace rt {

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
inline std::span<const char* const> EnumNames(AdPosition) {
  static constexpr std::array<const char*, 7> names{"Top",        "Bottom",      "TopLeft", "TopRight",
                                                    "BottomLeft", "BottomRight", "Center"};
  return names;
}

struct AdSize {
  static constexpr int kScreenWidth = 1080;
  static constexpr int kFullWidth = -1;  // the whole screen width

  int width = 0;
  int height = 0;

  // A default-made size is no size; the network refuses to fill it.
  bool IsValid() const { return width > 0 && height > 0; }
  bool operator==(const AdSize&) const = default;

  // The classic 320 x 50 strip, at three logical pixels per point.
  static AdSize Standard() { return {960, 150}; }
  // A strip as wide as asked whose height follows the width, as phones expect.
  static AdSize AnchoredAdaptive(ScreenOrientation orientation, int width) {
    int w = width == kFullWidth ? kScreenWidth : width;
    float ratio = orientation == ScreenOrientation::Portrait ? 0.15f : 0.08f;
    int h = std::clamp(static_cast<int>(w * ratio), 150, 270);
    return {w, h};
  }
};

}  // namespace rt
