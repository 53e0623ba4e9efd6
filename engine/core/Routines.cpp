/*
 * Runs routines from a list of heap entries: Start appends an entry and runs its first segment,
 * and StepAll resumes the live ones. Finishing only marks an entry dead; Compact erases it later,
 * so indexes hold while routine code starts or stops others. The owner is kept as a handle and
 * resolved before each step, which ends routines whose owner is gone.
 */
#include "engine/core/Routines.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace rt {

RoutineHandle Routines::Start(Behaviour& owner, Routine routine) {
  if (!owner.gameObject().activeInHierarchy()) {
    Error("StartRoutine: {} on inactive object '{}' cannot start a routine", owner.TypeName(), owner.name());
    return {};
  }
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->owner = owner.GetHandle();
  entry->routine = std::move(routine);
  Entry* e = entry.get();
  entries_.push_back(std::move(entry));
  ++owner.routineCount_;
  RoutineHandle handle{e->id};
  e->running = true;
  // The entry is already listed and flagged as running, so a routine that stops its own owner's
  // routines here only sets stopRequested.
  bool done = e->routine.Begin();
  e->running = false;
  if (done || e->stopRequested) Finish(*e);
  return handle;
}

void Routines::Finish(Entry& e) {
  // A second call must not lower the owner's routineCount_ again, since StopAll trusts that count
  // to skip the scan.
  if (e.dead) return;
  e.dead = true;
  e.routine = Routine{};
  if (auto* b = static_cast<Behaviour*>(HandleTable::Resolve(e.owner))) --b->routineCount_;
}

template <class Match>
void Routines::StopWhere(Behaviour& owner, Match match) {
  for (auto& e : entries_) {
    if (e->dead || e->owner != owner.GetHandle() || !match(*e)) continue;
    if (e->running)
      e->stopRequested = true;  // freed once it suspends
    else
      Finish(*e);
  }
}

void Routines::Stop(Behaviour& owner, RoutineHandle handle) {
  StopWhere(owner, [&](const Entry& e) { return e.id == handle.id; });
}

void Routines::StopAll(Behaviour& owner) {
  if (owner.routineCount_ <= 0) return;
  StopWhere(owner, [](const Entry&) { return true; });
}

void Routines::StepAll() {
  stepping_ = true;
  // With three entries, a fourth started during the pass is first stepped in the next one.
  const size_t count = entries_.size();  // routines started now already ran their first segment
  for (size_t i = 0; i < count; ++i) {
    Entry* e = entries_[i].get();
    if (e->dead) continue;
    if (!HandleTable::Resolve(e->owner)) {
      Finish(*e);
      continue;
    }
    e->running = true;
    bool done = e->routine.Step();
    e->running = false;
    if (done || e->stopRequested) Finish(*e);
  }
  stepping_ = false;
  Compact();
}

void Routines::Compact() {
  if (stepping_) return;
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->dead && !e->running; });
}

}  // namespace rt
