#include "engine/core/Threads.h"

namespace rt {

bool ThreadsAvailable() { return false; }

}  // namespace rt
