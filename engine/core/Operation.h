#pragma once
// Operation: a method of a class, callable by name. Classes list theirs in
// Reflect (engine/data/Fields.h); timed calls, routines by name, buttons and
// the driver call them through this record.
#include <functional>
#include <string>

#include "engine/core/MemberKey.h"

namespace rt {

class Behaviour;

// Argument passed to an operation by a button binding, a timed call or the driver.
struct OperationArg {
  enum class Kind { None, Int, String } kind = Kind::None;
  int intValue = 0;
  std::string stringValue;
};

struct Operation {
  std::string name;
  // IntOrString: one name for a by-index and a by-name form (a button's number or text).
  enum class Signature { Void, Int, String, Routine, IntOrString } signature = Signature::Void;
  std::function<void(Behaviour&, const OperationArg&)> invoke;
  MemberKey member;  // the method it calls, for timed calls named by member
};

}  // namespace rt
