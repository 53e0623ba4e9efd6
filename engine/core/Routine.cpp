#include "engine/core/Routine.h"

#include <exception>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace rt {

void Routine::promise_type::unhandled_exception() {
  // Game code does not throw; if something does, fail loudly rather than limp on.
  Error("a routine threw an exception; terminating");
  std::terminate();
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  wait = Wait::Seconds;
  resumeAt = Time::time + w.seconds;
  waitFrame = Time::frameCount;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  wait = Wait::Frame;
  waitFrame = Time::frameCount;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  wait = Wait::Until;
  until = std::move(w.predicate);
  waitFrame = Time::frameCount;
  return {};
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& childRoutine) {
  // The child's first segment runs now, as if called; if it is already done we
  // carry on without suspending.
  Handle h = std::exchange(childRoutine.handle_, {});
  if (!h) return {true};
  h.resume();
  if (h.done()) {
    h.destroy();
    return {true};
  }
  child = h;
  wait = Wait::Child;
  return {false};
}

bool Routine::WaitOver(promise_type& p) {
  if (p.waitFrame >= Time::frameCount) return false;  // no wait ends in the frame it began
  switch (p.wait) {
    case Wait::None:
    case Wait::Frame:
      return true;
    case Wait::Seconds:
      return Time::time >= p.resumeAt;
    case Wait::Until:
      return !p.until || p.until();
    case Wait::Child:
      return false;
  }
  return true;
}

bool Routine::StepHandle(Handle h) {
  promise_type& p = h.promise();
  if (p.wait == Wait::Child) {
    if (!StepHandle(p.child)) return false;
    p.child.destroy();
    p.child = {};
    p.wait = Wait::None;
    h.resume();  // the parent continues in the same frame the child ended
    return h.done();
  }
  if (!WaitOver(p)) return false;
  p.wait = Wait::None;
  p.until = nullptr;
  h.resume();
  return h.done();
}

bool Routine::Step() {
  if (Done()) return true;
  return StepHandle(handle_);
}

bool Routine::Begin() {
  if (!handle_) return true;
  handle_.resume();
  return handle_.done();
}

void Routine::Destroy() {
  if (!handle_) return;
  // Children are owned by their parent's promise: free the innermost first.
  std::vector<Handle> chain;
  for (Handle c = handle_; c; c = c.promise().wait == Wait::Child ? c.promise().child : Handle{})
    chain.push_back(c);
  handle_ = {};
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) it->destroy();
}

}  // namespace rt
