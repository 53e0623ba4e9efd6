#pragma once
// What the process holds in memory, for the driver's `memory` (soak runs):
// desktop from /proc/self/status, the browser build from its wasm memory.
namespace rt {

struct ProcessMemory {
  long residentKb = -1;  // -1 where the system does not tell
  long peakKb = -1;
};

ProcessMemory ReadProcessMemory();

}  // namespace rt
