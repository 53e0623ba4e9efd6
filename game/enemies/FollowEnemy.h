#pragma once
// FollowEnemy: a marker a template may carry; it has no fields and does nothing.
#include "engine/core/Behaviour.h"

namespace skybolt {

class FollowEnemy : public rt::Behaviour {};

}  // namespace skybolt
