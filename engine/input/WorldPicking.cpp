/*
 * Holds one process-wide query in a function-local static, built on first use.
 */
#include "engine/input/WorldPicking.h"

namespace rt {

namespace {
WorldPicking::Query& CurrentQuery() {
  static WorldPicking::Query query;
  return query;
}
}  // namespace

// Replaces any earlier query; an empty one turns picking off again.
void WorldPicking::SetQuery(Query query) { CurrentQuery() = std::move(query); }
bool WorldPicking::HasQuery() { return static_cast<bool>(CurrentQuery()); }
GameObject* WorldPicking::Pick(Vec2 worldPoint) { return CurrentQuery() ? CurrentQuery()(worldPoint) : nullptr; }

}  // namespace rt
