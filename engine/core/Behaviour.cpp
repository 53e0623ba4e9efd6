/*
 * Turns a behaviour's requests for timed calls and routines into work for the World. A name or
 * member key is first resolved to an Operation through the current ClassLookup; a failed start
 * request is logged and goes no further. Timed calls are then scheduled with the World and
 * recorded in `pendingCalls_`, which the cancel and query methods work on alone. Routine
 * operations are invoked at once, and their handle comes back through `lastRoutine_`.
 */
#include "engine/core/Behaviour.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/ClassLookup.h"
#include "engine/core/Log.h"
#include "engine/core/Operation.h"
#include "engine/core/World.h"

namespace rt {

Component::~Component() = default;

// Without a lookup, or when it gives an empty name, this falls back to the typeid name, whose
// spelling depends on the compiler.
std::string Component::TypeName() const {
  const ClassLookup* lookup = ClassLookup::Current();
  std::string name = lookup ? lookup->TypeName(*this) : std::string();
  return name.empty() ? typeid(*this).name() : name;
}

// Setting the same value again does nothing. The flag is stored before PropagateActive, which is
// passed only the object and not the new value.
void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  World::Current().PropagateActive(gameObject());
}

namespace {
// Null means either that no ClassLookup is current or that it has no match; callers cannot tell
// which.
template <class Key>
const Operation* FindOperation(Behaviour& b, const Key& key) {
  const ClassLookup* lookup = ClassLookup::Current();
  return lookup ? lookup->FindOperation(b, key) : nullptr;
}

const Operation* Lookup(Behaviour& b, std::string_view name, const char* what) {
  const Operation* op = FindOperation(b, name);
  if (!op) Error("{}: {} has no operation '{}'", what, b.TypeName(), name);
  return op;
}

const Operation* Lookup(Behaviour& b, const MemberKey& member, const char* what) {
  const Operation* op = FindOperation(b, member);
  if (!op)
    Error("{}: {} has no operation registered for that member (add it in Reflect)", what, b.TypeName());
  return op;
}
}  // namespace

// Only the operation's address is kept, so the Operation must outlive the pending call.
void Behaviour::Schedule(const Operation& op, float delay, float interval, bool repeating) {
  pendingCalls_.push_back({World::Current().ScheduleCall(*this, &op, delay, interval, repeating), &op});
}

void Behaviour::Invoke(std::string_view operation, float delay) {
  if (const Operation* op = Lookup(*this, operation, "Invoke")) Schedule(*op, delay, 0, false);
}

void Behaviour::InvokeRepeating(std::string_view operation, float delay, float interval) {
  if (const Operation* op = Lookup(*this, operation, "InvokeRepeating")) Schedule(*op, delay, interval, true);
}

void Behaviour::ScheduleMember(const MemberKey& key, float delay, float interval, bool repeating,
                               const char* what) {
  if (const Operation* op = Lookup(*this, key, what)) Schedule(*op, delay, interval, repeating);
}

// Removes every pending call of the operation, including those scheduled by name, because the
// match is on the operation and not on how it was requested.
void Behaviour::CancelMember(const MemberKey& key) {
  std::erase_if(pendingCalls_, [&](const PendingCall& c) { return c.operation->member == key; });
}

bool Behaviour::IsInvokingMember(const MemberKey& key) const {
  return std::any_of(pendingCalls_.begin(), pendingCalls_.end(),
                     [&](const PendingCall& c) { return c.operation->member == key; });
}

// Unlike Invoke, a name that matches nothing is not logged; the list just stays as it is.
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
  return op ? StartRoutineOperation(*op) : RoutineHandle{};
}

RoutineHandle Behaviour::StartRoutineMember(const MemberKey& key) {
  const Operation* op = Lookup(*this, key, "StartRoutine");
  return op ? StartRoutineOperation(*op) : RoutineHandle{};
}

// `invoke` hands back no handle here, so `lastRoutine_` carries it. Clearing it first means an
// operation that starts nothing gives an empty handle, not that of an earlier routine. If routine
// A starts B in its first segment, B's handle is stored first and A's then replaces it, so the
// caller gets A.
RoutineHandle Behaviour::StartRoutineOperation(const Operation& op) {
  if (op.signature != Operation::Signature::Routine) {
    Error("StartRoutine: {}.{} is not a routine", TypeName(), op.name);
    return {};
  }
  // The operation starts the routine through StartRoutine(Routine) above.
  lastRoutine_ = {};
  op.invoke(*this, {});
  return lastRoutine_;
}

void Behaviour::StopRoutine(RoutineHandle handle) { World::Current().StopRoutine(*this, handle); }
void Behaviour::StopAllRoutines() { World::Current().StopRoutines(*this); }

// Leaves `pendingCalls_` alone: running a call does not remove its entry here.
void Behaviour::RunTimedCall(const Operation& operation) { operation.invoke(*this, {}); }

}  // namespace rt
