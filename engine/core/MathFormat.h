#pragma once
// One text form for vectors and rotations in log lines: "(1.0, 2.5, 87.0)",
// one decimal as players and testers are used to reading them.
#include <fmt/format.h>

#include "engine/core/Math.h"

template <>
struct fmt::formatter<rt::Vec2> : fmt::formatter<std::string_view> {
  auto format(const rt::Vec2& v, fmt::format_context& ctx) const {
    return fmt::format_to(ctx.out(), "({:.1f}, {:.1f})", v.x, v.y);
  }
};
template <>
struct fmt::formatter<rt::Vec3> : fmt::formatter<std::string_view> {
  auto format(const rt::Vec3& v, fmt::format_context& ctx) const {
    return fmt::format_to(ctx.out(), "({:.1f}, {:.1f}, {:.1f})", v.x, v.y, v.z);
  }
};
template <>
struct fmt::formatter<rt::Quat> : fmt::formatter<std::string_view> {
  auto format(const rt::Quat& q, fmt::format_context& ctx) const {
    return fmt::format_to(ctx.out(), "({:.5f}, {:.5f}, {:.5f}, {:.5f})", q.x, q.y, q.z, q.w);
  }
};
