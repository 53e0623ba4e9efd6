#pragma once
// Routines: the running routines of one world, in start order. A routine runs
// its first segment at once when started and one segment per frame after;
// stopping one that is running right now frees it once it suspends.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace rt {

class Behaviour;

class Routines {
 public:
  RoutineHandle Start(Behaviour& owner, Routine routine);
  void Stop(Behaviour& owner, RoutineHandle handle);
  void StopAll(Behaviour& owner);
  // Steps every routine once (the World's routine phase).
  void StepAll();
  // Drops finished entries (not while stepping: entries keep their addresses).
  void Compact();
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    uint32_t id;
    Handle owner;
    Routine routine;
    bool running = false;
    bool stopRequested = false;
    bool dead = false;
  };
  void Finish(Entry& entry);
  template <class Match>
  void StopWhere(Behaviour& owner, Match match);

  std::vector<std::unique_ptr<Entry>> entries_;  // start order; stable addresses
  uint32_t nextId_ = 1;
  bool stepping_ = false;
};

}  // namespace rt
