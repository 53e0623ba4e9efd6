#pragma once
// TimedCalls: the queue behind Behaviour::Invoke and InvokeRepeating. Calls run
// in due order (ties in scheduling order) once game time reaches them; a call
// scheduled while the queue runs waits for the next frame, so a repeat without
// an interval cannot spin within one frame. Cancelling is the behaviour's
// business: an entry whose id is no longer pending on its owner is dropped.
#include <cstdint>
#include <queue>
#include <vector>

#include "engine/core/Object.h"

namespace rt {

class Behaviour;
struct Operation;

class TimedCalls {
 public:
  uint32_t Schedule(Behaviour& owner, float delay, float interval, bool repeating);
  // Runs every call due by now (the World's timed-call phase).
  void RunDue();
  void Clear();

 private:
  struct Entry {
    double due;
    uint64_t seq;
    Handle owner;
    uint32_t id;
    float interval;
    bool repeating;
    bool rearm;  // a repeat of a call already due this frame: may fire again now
    bool operator>(const Entry& o) const { return due != o.due ? due > o.due : seq > o.seq; }
  };
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue_;
  std::vector<Entry> nextFrame_;  // RunDue's list, kept for its capacity
  uint64_t nextSeq_ = 1;
  uint32_t nextId_ = 1;
};

}  // namespace rt
