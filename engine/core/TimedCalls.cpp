#include "engine/core/TimedCalls.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"

namespace rt {

uint32_t TimedCalls::Schedule(Behaviour& owner, float delay, float interval, bool repeating) {
  uint32_t id = nextId_++;
  queue_.push(
      {Time::time + std::max(0.0f, delay), nextSeq_++, owner.GetHandle(), id, interval, repeating, false});
  return id;
}

void TimedCalls::RunDue() {
  const double now = Time::time;
  const uint64_t phaseStart = nextSeq_;
  // Scheduled during this phase, or repeats without an interval. Taken out of
  // the member so that its capacity is kept from frame to frame.
  std::vector<Entry> nextFrame = std::move(nextFrame_);
  nextFrame.clear();
  while (!queue_.empty() && queue_.top().due <= now) {
    Entry e = queue_.top();
    queue_.pop();
    if (e.seq >= phaseStart && !e.rearm) {
      nextFrame.push_back(e);
      continue;
    }
    auto* b = static_cast<Behaviour*>(HandleTable::Resolve(e.owner));
    if (!b) continue;
    auto it = std::find_if(b->pendingCalls_.begin(), b->pendingCalls_.end(),
                           [&](const Behaviour::PendingCall& c) { return c.id == e.id; });
    if (it == b->pendingCalls_.end()) continue;  // cancelled
    const Operation* op = it->operation;
    if (e.repeating) {
      Entry next = e;
      next.seq = nextSeq_++;
      if (e.interval > 0) {
        next.due = e.due + e.interval;
        next.rearm = true;
        queue_.push(next);
      } else {
        // Without an interval: once in each later frame in which game time
        // moves, so that it too stands still at time scale 0.
        next.due = std::nextafter(now, std::numeric_limits<double>::infinity());
        next.rearm = false;
        nextFrame.push_back(next);
      }
    } else {
      b->pendingCalls_.erase(it);
    }
    b->RunTimedCall(*op);
  }
  for (Entry& e : nextFrame) {
    e.rearm = false;  // its seq is below next frame's phase start, so it is eligible then
    queue_.push(e);
  }
  nextFrame_ = std::move(nextFrame);
}

void TimedCalls::Clear() { queue_ = {}; }

}  // namespace rt
