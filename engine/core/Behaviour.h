#pragma once
// Behaviour: base of every game class and of the engine's own components. The
// runtime calls the hooks at the moments engine/core/World.h lists.
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MemberKey.h"
#include "engine/core/Routine.h"

namespace rt {

class Collider;
struct PointerEvent;
struct Operation;

class Behaviour : public Component {
 public:
  Behaviour* AsBehaviour() final { return this; }
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}

  bool enabled() const { return enabled_; }
  // OnEnable/OnDisable run when this changes on an active object; routines keep going.
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

  // Timed calls of this component's own operations (registered in Reflect), on
  // scaled game time. They survive deactivation; CancelInvoke or Destroy removes them.
  // An unknown name logs an error naming the class and the name and schedules nothing.
  void Invoke(std::string_view operation, float delay);
  void InvokeRepeating(std::string_view operation, float delay, float interval);
  void CancelInvoke(std::string_view operation);
  void CancelInvoke();
  bool IsInvoking(std::string_view operation) const;
  bool IsInvoking() const;
  // The same by member, `Invoke(&Jet::Fire, 1.0f)`: a misspelt method does not
  // compile, and one not registered as an operation in Reflect logs an error at
  // its first use. They find the same operation as its name does, so
  // `CancelInvoke(&Jet::Fire)` also cancels `Invoke("Fire", ...)`.
  template <class C>
  void Invoke(void (C::*method)(), float delay) {
    ScheduleMember(Key(method), delay, 0, false, "Invoke");
  }
  template <class C>
  void InvokeRepeating(void (C::*method)(), float delay, float interval) {
    ScheduleMember(Key(method), delay, interval, true, "InvokeRepeating");
  }
  template <class C>
  void CancelInvoke(void (C::*method)()) {
    CancelMember(Key(method));
  }
  template <class C>
  bool IsInvoking(void (C::*method)()) const {
    return IsInvokingMember(Key(method));
  }

  RoutineHandle StartRoutine(Routine routine);
  // Starts an operation that returns a Routine, by name.
  RoutineHandle StartRoutine(std::string_view operation);
  // A routine operation by member: `StartRoutine(&Jet::Blink)`.
  template <class C>
  RoutineHandle StartRoutine(Routine (C::*method)()) {
    return StartRoutineMember(Key(method));
  }
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  void Reflect(Fields& fields) override;

 private:
  template <class F>
  static MemberKey Key(F method) {
    static_assert(std::is_member_function_pointer_v<F>);
    return MemberKey::Of(method);
  }
  void ScheduleMember(const MemberKey& key, float delay, float interval, bool repeating, const char* what);
  void CancelMember(const MemberKey& key);
  bool IsInvokingMember(const MemberKey& key) const;
  RoutineHandle StartRoutineMember(const MemberKey& key);
  void Schedule(const Operation& op, float delay, float interval, bool repeating);
  RoutineHandle StartRoutineOperation(const Operation& op);
  // Runs a due timed call (the timed-call queue holds the operation, not its type).
  void RunTimedCall(const Operation& operation);
  friend class World;
  friend class TimedCalls;  // reads the pending calls
  friend class Routines;    // counts the running routines
  struct PendingCall {
    uint32_t id;
    const Operation* operation;
  };
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledState_ = false;  // OnEnable delivered and not yet matched by OnDisable
  bool started_ = false;
  bool startQueued_ = false;
  bool destroying_ = false;
  int routineCount_ = 0;
  RoutineHandle lastRoutine_;  // what StartRoutine(name) hands back
  size_t slot_ = 0;            // index in World's behaviour list
  std::vector<PendingCall, BlockAllocator<PendingCall>> pendingCalls_;
};

}  // namespace rt
