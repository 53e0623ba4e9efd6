#include "engine/driver/ProcessMemory.h"

#include <fstream>
#include <string>

namespace rt {

namespace {

// A line "Name:   1234 kB" of /proc/self/status, in kB; -1 where there is no
// such file (not Linux).
long StatusKb(const char* name) {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == name) {
      long kb = -1;
      status >> kb;
      return kb;
    }
    status.ignore(4096, '\n');
  }
  return -1;
}

}  // namespace

ProcessMemory ReadProcessMemory() { return {StatusKb("VmRSS:"), StatusKb("VmHWM:")}; }

}  // namespace rt
