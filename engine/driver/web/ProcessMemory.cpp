#include "engine/driver/ProcessMemory.h"

#include <emscripten/heap.h>

namespace rt {

// The wasm memory only grows, so its size now is also its peak.
ProcessMemory ReadProcessMemory() {
  const long kb = static_cast<long>(emscripten_get_heap_size() / 1024);
  return {kb, kb};
}

}  // namespace rt
