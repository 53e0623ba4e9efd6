#include "engine/core/Threads.h"

namespace rt {

bool ThreadsAvailable() { return true; }

}  // namespace rt
