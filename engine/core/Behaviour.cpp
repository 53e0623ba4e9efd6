/*
 * Passes enabling and routine calls on to the current World, which does the work.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/World.h"

namespace rt {

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already updated, so the World works from the new state.
  World::Current().PropagateActive(gameObject());
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  RoutineHandle handle = World::Current().StartRoutine(*this, std::move(routine));
  lastRoutine_ = handle;  // set after the first segment, which may start others
  return handle;
}

void Behaviour::StopRoutine(RoutineHandle handle) { World::Current().StopRoutine(*this, handle); }
void Behaviour::StopAllRoutines() { World::Current().StopRoutines(*this); }

}  // namespace rt
