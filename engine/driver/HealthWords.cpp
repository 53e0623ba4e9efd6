/*
 * Registers three expression words whose lambdas read their figures afresh at each evaluation and
 * return them as one JSON object, or null when arguments are given.
 */
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/bullets/BulletPool.h"
#include "engine/core/World.h"
#include "engine/driver/DriverExtensions.h"
#include "engine/driver/ModuleWords.h"
#include "engine/driver/ProcessMemory.h"

namespace rt {

namespace {
using Args = std::vector<std::string>;

// Fail only reports the error, so on false the caller must still return a value itself; the words
// below return null.
bool NoArgs(DriverContext& ctx, const Args& args, const char* word) {
  if (args.empty()) return true;
  ctx.Fail(2, std::string(word) + " takes no arguments");
  return false;
}
}  // namespace

// For soak runs: what a leak would make grow.
void AddHealthWords() {
  DriverExtensions::AddExpression("objects", [](DriverContext& ctx, const Args& args) -> nlohmann::json {
    if (!NoArgs(ctx, args, "objects")) return nullptr;
    World& world = ctx.app().GetWorld();
    return {{"live", world.LiveObjectCount()}, {"behaviours", world.BehaviourCount()}};
  });
  DriverExtensions::AddExpression("bullets", [](DriverContext& ctx, const Args& args) -> nlohmann::json {
    if (!NoArgs(ctx, args, "bullets")) return nullptr;
    const BulletPool* pool = BulletPool::Current();
    // No current pool is not a failure: the word is null, which a script can tell from a pool with
    // zero live bullets.
    if (!pool) return nullptr;
    return {{"live", pool->LiveCount()}, {"pooled", pool->PooledCount()}, {"created", pool->CreatedCount()}};
  });
  DriverExtensions::AddExpression("memory", [](DriverContext& ctx, const Args& args) -> nlohmann::json {
    if (!NoArgs(ctx, args, "memory")) return nullptr;
    const ProcessMemory memory = ReadProcessMemory();
    // A negative reading means unknown and becomes null: -1 gives null, while 0 and 2048 pass
    // through unchanged.
    auto kb = [](long value) -> nlohmann::json {
      return value < 0 ? nlohmann::json() : nlohmann::json(value);
    };
    return {{"rssKb", kb(memory.residentKb)}, {"peakKb", kb(memory.peakKb)}};
  });
}

}  // namespace rt
