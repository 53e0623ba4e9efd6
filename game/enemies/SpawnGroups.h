#pragma once
// SpawnGroups: how one of the spawner's lists is cut into the groups it draws
// from in turn (a phase, a band). The list stays one flat array of templates;
// the data gives the size of each group beside it, in list order:
//   "big3Big2_1Enemy": ["@formations/p6_rows", ...],   18 templates
//   "big3Big2_1EnemyGroups": [6, 7, 5],                phases 6, 7 and 8
// Data that leaves the sizes out gets the spawner's own, and entries past them
// are never drawn. Sizes that are given must be one positive number per group
// adding up to the list's length; anything else fails the load, naming the file
// and the reason.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Fields.h"
#include "engine/data/Template.h"

namespace skybolt {

template <size_t Count>
struct SpawnGroups {
  std::array<int, Count> sizes{};

  // Group g is list[First(g)] up to, not including, list[End(g)].
  constexpr int First(size_t group) const {
    int first = 0;
    for (size_t g = 0; g < group; ++g) first += sizes[g];
    return first;
  }
  constexpr int End(size_t group) const { return First(group) + sizes[group]; }
  constexpr size_t Total() const { return static_cast<size_t>(End(Count - 1)); }

  // Why these sizes cannot cut `list` (called `listName` in the data), or "".
  std::string Misfit(const std::vector<rt::Template>& list, std::string_view listName) const {
    if (Total() == list.size()) return "";
    return "the group sizes add up to " + std::to_string(Total()) + ", but " + std::string(listName) +
           " holds " + std::to_string(list.size()) + " templates";
  }
};

// Why `list` is too short for a spawner that draws from its first `minimum`
// entries, or "".
inline std::string ShorterThan(const std::vector<rt::Template>& list, size_t minimum) {
  if (list.size() >= minimum) return "";
  return "expected at least " + std::to_string(minimum) + " templates, found " + std::to_string(list.size());
}

}  // namespace skybolt

namespace rt {

// Written and read as the array of sizes, one per group.
template <size_t Count>
struct FieldCodec<skybolt::SpawnGroups<Count>> {
  static Json Write(const skybolt::SpawnGroups<Count>& s) {
    return FieldCodec<std::array<int, Count>>::Write(s.sizes);
  }
  static bool Read(const Json& j, skybolt::SpawnGroups<Count>& s, BindContext& ctx) {
    const std::string count = std::to_string(Count);
    if (!j.is_array())
      return ctx.Fail("expected " + count + " group sizes, one number of templates per group");
    if (j.size() != Count)
      return ctx.Fail("expected " + count + " group sizes, found " + std::to_string(j.size()));
    skybolt::SpawnGroups<Count> read;
    if (!FieldCodec<std::array<int, Count>>::Read(j, read.sizes, ctx)) return false;
    std::string base = ctx.pointer;
    for (size_t g = 0; g < Count; ++g) {
      if (read.sizes[g] > 0) continue;
      ctx.pointer = base + "/" + std::to_string(g);
      return ctx.Fail("group " + std::to_string(g + 1) + " of " + count + " has " +
                      std::to_string(read.sizes[g]) + " templates; each group needs at least one");
    }
    s = read;
    return true;
  }
};

}  // namespace rt
