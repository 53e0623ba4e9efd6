#pragma once
// DynamicEnemy: a marker a template may carry; it has no fields and does nothing.
#include "engine/core/Behaviour.h"

namespace skybolt {

class DynamicEnemy : public rt::Behaviour {};

}  // namespace skybolt
