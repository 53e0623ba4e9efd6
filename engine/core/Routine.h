#pragma once
// Routines: C++20 coroutines owned by a Behaviour. A member returning rt::Routine
// is started with StartRoutine(); its first segment runs inside that call. It can
// co_await WaitForSeconds{s} (scaled game time), NextFrame{}, WaitUntil{pred} or
// another Routine (which runs nested until it ends). Stopping or the owner's
// deactivation or destruction frees the frame; it is never resumed afterwards.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/Object.h"

namespace rt {

struct WaitForSeconds {
  float seconds = 0;
};
struct NextFrame {};
struct WaitUntil {
  std::function<bool()> predicate;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  enum class Wait : uint8_t { None, Seconds, Frame, Until, Child };

  struct promise_type {
    Wait wait = Wait::None;
    double resumeAt = 0;  // Seconds: scaled time
    int waitFrame = 0;    // frame the wait began; no wait ends within it
    std::function<bool()> until;
    Handle child;  // owned while Wait::Child

    // Routines start and end every few frames: their frames are recycled like
    // objects' memory (see Object::operator new).
    static void* operator new(std::size_t size) { return Object::operator new(size); }
    static void operator delete(void* frame, std::size_t size) noexcept {
      Object::operator delete(frame, size);
    }

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(WaitUntil w);
    struct ChildAwaiter {
      bool ready;
      bool await_ready() const noexcept { return ready; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    ChildAwaiter await_transform(Routine&& child);
    ChildAwaiter await_transform(Routine& childRoutine) { return await_transform(std::move(childRoutine)); }
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { Destroy(); }

  bool Done() const { return !handle_ || handle_.done(); }
  // Runs the next segment if its wait is over (innermost child first).
  // Returns true when the routine has finished.
  bool Step();
  // First segment; returns true when it already finished.
  bool Begin();

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Destroy();
  static bool StepHandle(Handle h);
  static bool WaitOver(promise_type& p);
  Handle handle_;
};

struct RoutineHandle {
  uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
};

}  // namespace rt
