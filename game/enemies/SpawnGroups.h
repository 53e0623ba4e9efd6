#pragma once
// SpawnGroups: one of the spawner's lists cut into the groups it draws from in
// turn (a phase, a band), each group an array of templates in the data:
//   "big3Big2_1Enemy": [["@formations/p6_rows", ...], ["@formations/p7_rows", ...], [...]]
// The data says which template belongs where; the spawner only says when each
// group's turn is. Fewer or more groups than the spawner has turns, an empty
// group or a flat array fail the load with the file and the reason.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/data/Fields.h"
#include "engine/data/Template.h"

namespace skybolt {

template <size_t Count>
struct SpawnGroups {
  std::array<std::vector<rt::Template>, Count> groups;

  const std::vector<rt::Template>& operator[](size_t group) const { return groups[group]; }
  // True when the data left the list out (a list it gives has no empty group).
  bool Missing() const { return groups[0].empty(); }
};

}  // namespace skybolt

namespace rt {

template <size_t Count>
struct FieldCodec<skybolt::SpawnGroups<Count>> {
  static Json Write(const skybolt::SpawnGroups<Count>& s) {
    Json out = Json::array();
    for (const std::vector<Template>& group : s.groups)
      out.push_back(FieldCodec<std::vector<Template>>::Write(group));
    return out;
  }
  static bool Read(const Json& j, skybolt::SpawnGroups<Count>& s, BindContext& ctx) {
    const std::string count = std::to_string(Count);
    if (!j.is_array()) return ctx.Fail("expected " + count + " groups, each an array of templates");
    std::string base = ctx.pointer;
    for (size_t g = 0; g < j.size(); ++g) {
      ctx.pointer = base + "/" + std::to_string(g);
      if (!j[g].is_array()) return ctx.Fail("expected a group (an array of templates), not a single entry");
    }
    ctx.pointer = base;
    if (j.size() != Count)
      return ctx.Fail("expected " + count + " groups, found " + std::to_string(j.size()));
    skybolt::SpawnGroups<Count> read;
    for (size_t g = 0; g < Count; ++g) {
      ctx.pointer = base + "/" + std::to_string(g);
      if (j[g].empty()) return ctx.Fail("group " + std::to_string(g + 1) + " of " + count + " is empty");
      if (!FieldCodec<std::vector<Template>>::Read(j[g], read.groups[g], ctx)) return false;
    }
    ctx.pointer = base;
    s = std::move(read);
    return true;
  }
};

}  // namespace rt
