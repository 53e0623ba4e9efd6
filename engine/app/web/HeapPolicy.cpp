#include "engine/app/HeapPolicy.h"

namespace rt {

// The browser's memory only grows; there is nothing to return it to.
void ApplyHeapPolicy() {}

}  // namespace rt
