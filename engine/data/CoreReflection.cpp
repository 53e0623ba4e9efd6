// The reflection of the core classes: their fields, their operations by name and
// their registered type names. It lives with the data binding, so that core
// never includes the binding above it (engine/README.md, folder order).
#include <algorithm>
#include <typeinfo>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

namespace rt {

// A class that registers nothing inherits this empty body, so visiting it yields no fields and no
// operations instead of failing.
void Component::Reflect(Fields&) {}

namespace {
// An unregistered behaviour gets the full hook mask, so a class missing from the registry still
// receives its frame calls, at the cost of possibly empty ones.
uint8_t FrameHooksOf(const Behaviour& b) {
  const TypeInfo* info = TypeRegistry::Of(b);
  return info ? info->frameHooks : uint8_t{World::kAllFrameHooks};
}
// The world asks the registry which behaviours need Update and LateUpdate.
const bool kFrameHooksInstalled = (World::frameHooksOf = &FrameHooksOf, true);
}  // namespace

// The fallback is the name typeid gives for the dynamic type. Its spelling depends on the
// toolchain, so it suits messages but not data.
std::string Component::TypeName() const {
  if (const TypeInfo* info = TypeRegistry::Of(*this)) return info->name;
  return typeid(*this).name();
}

// Writes go through the setters rather than into the members, so whatever a setter does besides
// storing also happens for values from data. The lambdas capture this and are valid only while the
// transform lives.
void Transform::Reflect(Fields& f) {
  f.Property<Vec3>(
      "localPosition", [this] { return localPosition_; }, [this](const Vec3& v) { SetLocalPosition(v); });
  f.Property<Vec3>(
      "position", [this] { return position(); }, [this](const Vec3& v) { SetPosition(v); });
  f.Property<Vec3>(
      "localScale", [this] { return localScale_; }, [this](const Vec3& v) { SetLocalScale(v); });
  f.Property<Vec3>(
      "localEulerAngles", [this] { return localEulerAngles(); },
      [this](const Vec3& v) { SetLocalEulerAngles(v); });
}

void Behaviour::Reflect(Fields& f) {
  f.Property<bool>(
      "enabled", [this] { return enabled_; }, [this](const bool& v) { SetEnabled(v); });
}

namespace {
// Logs and returns null for an unknown name. The callers test the result, so a misspelled
// operation costs an error message and nothing is scheduled or started.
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

// Pairs what the world returns for the call with its operation, because the cancel and query
// methods below search only pendingCalls_. The operation pointer must outlive the call, which
// holds for the per-class lists behind FindOperation.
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

// Erasing an entry destroys the value ScheduleCall returned; no other call to the world is made
// here. Two pending calls of the same member both go, whatever their delays.
void Behaviour::CancelMember(const MemberKey& key) {
  std::erase_if(pendingCalls_, [&](const PendingCall& c) { return c.operation->member == key; });
}

bool Behaviour::IsInvokingMember(const MemberKey& key) const {
  return std::any_of(pendingCalls_.begin(), pendingCalls_.end(),
                     [&](const PendingCall& c) { return c.operation->member == key; });
}

// Matches on the operation and not on how it was scheduled, so a call made through ScheduleMember
// can also be cancelled by its name.
void Behaviour::CancelInvoke(std::string_view operation) {
  std::erase_if(pendingCalls_, [&](const PendingCall& c) { return c.operation->name == operation; });
}

void Behaviour::CancelInvoke() { pendingCalls_.clear(); }

bool Behaviour::IsInvoking(std::string_view operation) const {
  return std::any_of(pendingCalls_.begin(), pendingCalls_.end(),
                     [&](const PendingCall& c) { return c.operation->name == operation; });
}

bool Behaviour::IsInvoking() const { return !pendingCalls_.empty(); }

// A failed lookup gives an empty handle, the same result as an operation that is not a routine.
RoutineHandle Behaviour::StartRoutine(std::string_view operation) {
  const Operation* op = Lookup(*this, operation, "StartRoutine");
  return op ? StartRoutineOperation(*op) : RoutineHandle{};
}

RoutineHandle Behaviour::StartRoutineMember(const MemberKey& key) {
  const Operation* op = Lookup(*this, key, "StartRoutine");
  return op ? StartRoutineOperation(*op) : RoutineHandle{};
}

RoutineHandle Behaviour::StartRoutineOperation(const Operation& operation) {
  const Operation* op = &operation;
  if (op->signature != Operation::Signature::Routine) {
    Error("StartRoutine: {}.{} is not a routine", TypeName(), op->name);
    return {};
  }
  // The operation starts the routine through StartRoutine(Routine) above.
  lastRoutine_ = {};
  // The operation hands its routine back through lastRoutine_, not through a return value.
  // Clearing that member first means an operation that starts nothing yields an empty handle
  // instead of the one from an earlier start.
  op->invoke(*this, {});
  return lastRoutine_;
}

void Behaviour::RunTimedCall(const Operation& operation) { operation.invoke(*this, {}); }

}  // namespace rt
