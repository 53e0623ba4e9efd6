/*
 * Adds the expressions `objects`, `bullets` and `memory` to the driver. Each one refuses
 * arguments, then reads its numbers at the moment it is evaluated, so repeated prints show how
 * they change over a run.
 */
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/bullets/BulletPool.h"
#include "engine/core/World.h"
#include "engine/driver/DriverExtensions.h"
#include "engine/driver/ModuleWords.h"

namespace rt {

namespace {
using Args = std::vector<std::string>;

// A line "Name:   1234 kB" of /proc/self/status, in kB; null where there is no
// such file (not Linux).
nlohmann::json StatusKb(const char* name) {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    // `key` is the first word of a line with its colon, so callers must pass "VmRSS:" and not
    // "VmRSS".
    if (key == name) {
      long kb = 0;
      status >> kb;
      return kb;
    }
    // Drops the rest of the line, so the next read starts at the following line's name.
    status.ignore(4096, '\n');
  }
  return nullptr;
}

bool NoArgs(DriverContext& ctx, const Args& args, const char* word) {
  if (args.empty()) return true;
  ctx.Fail(2, std::string(word) + " takes no arguments");
  return false;
}
}  // namespace

// For soak runs: what a leak would make grow.
void AddHealthWords() {
  // The declared return type lets nullptr and the braced pairs both become JSON; the pairs form an
  // object.
  DriverExtensions::AddExpression("objects", [](DriverContext& ctx, const Args& args) -> nlohmann::json {
    if (!NoArgs(ctx, args, "objects")) return nullptr;
    World& world = ctx.app().GetWorld();
    return {{"live", world.LiveObjectCount()}, {"behaviours", world.BehaviourCount()}};
  });
  DriverExtensions::AddExpression("bullets", [](DriverContext& ctx, const Args& args) -> nlohmann::json {
    if (!NoArgs(ctx, args, "bullets")) return nullptr;
    const BulletPool* pool = BulletPool::Current();
    if (!pool) return nullptr;
    return {{"live", pool->LiveCount()}, {"pooled", pool->PooledCount()}, {"created", pool->CreatedCount()}};
  });
  DriverExtensions::AddExpression("memory", [](DriverContext& ctx, const Args& args) -> nlohmann::json {
    if (!NoArgs(ctx, args, "memory")) return nullptr;
    // Without /proc the object is still returned, with null in both fields.
    return {{"rssKb", StatusKb("VmRSS:")}, {"peakKb", StatusKb("VmHWM:")}};
  });
}

}  // namespace rt
