#include "engine/core/Behaviour.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"

namespace rt {

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  World::Current().PropagateActive(gameObject());
}

void Behaviour::Reflect(Fields& f) {
  f.Property<bool>(
      "enabled", [this] { return enabled_; }, [this](const bool& v) { SetEnabled(v); });
}

namespace {
const Operation* Lookup(Behaviour& b, std::string_view name, const char* what) {
  const Operation* op = FindOperation(b, name);
  if (!op) Error("{}: {} has no operation '{}'", what, b.TypeName(), name);
  return op;
}
}  // namespace

void Behaviour::Invoke(std::string_view operation, float delay) {
  if (const Operation* op = Lookup(*this, operation, "Invoke"))
    pendingCalls_.push_back({World::Current().ScheduleCall(*this, op, delay, 0, false), op});
}

void Behaviour::InvokeRepeating(std::string_view operation, float delay, float interval) {
  if (const Operation* op = Lookup(*this, operation, "InvokeRepeating"))
    pendingCalls_.push_back({World::Current().ScheduleCall(*this, op, delay, interval, true), op});
}

void Behaviour::CancelInvoke(std::string_view operation) {
  std::erase_if(pendingCalls_, [&](const PendingCall& c) { return c.operation->name == operation; });
}

void Behaviour::CancelInvoke() { pendingCalls_.clear(); }

bool Behaviour::IsInvoking(std::string_view operation) const {
  return std::any_of(pendingCalls_.begin(), pendingCalls_.end(),
                     [&](const PendingCall& c) { return c.operation->name == operation; });
}

bool Behaviour::IsInvoking() const { return !pendingCalls_.empty(); }

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  RoutineHandle handle = World::Current().StartRoutine(*this, std::move(routine));
  lastRoutine_ = handle;  // set after the first segment, which may start others
  return handle;
}

RoutineHandle Behaviour::StartRoutine(std::string_view operation) {
  const Operation* op = Lookup(*this, operation, "StartRoutine");
  if (!op) return {};
  if (op->signature != Operation::Signature::Routine) {
    Error("StartRoutine: {}.{} is not a routine", TypeName(), operation);
    return {};
  }
  // The operation starts the routine through StartRoutine(Routine) above.
  lastRoutine_ = {};
  op->invoke(*this, {});
  return lastRoutine_;
}

void Behaviour::StopRoutine(RoutineHandle handle) { World::Current().StopRoutine(*this, handle); }
void Behaviour::StopAllRoutines() { World::Current().StopRoutines(*this); }

}  // namespace rt
