#pragma once
// What the process holds resident, by kind, from /proc/self/smaps and the C
// library's allocator: the allocator's blocks in use and those free but still
// held, all memory of no file (those blocks, thread stacks, worker threads'
// arenas), shared memory (the X server's window image), libraries and the
// program itself. Linux with glibc; elsewhere the figures are 0.
#include <malloc.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace skybench {

struct MemoryBreakdown {
  double residentMiB = 0, peakMiB = 0;
  double heapInUseMiB = 0, heapFreeMiB = 0;  // the allocator's blocks, small and large
  double anonymousMiB = 0;                   // private memory of no file, the heap included
  double sharedMiB = 0;                      // shared memory segments and files mapped shared
  double librariesMiB = 0;                   // shared libraries' code and data
  double programMiB = 0;                     // the benchmark's own binary
  double otherFilesMiB = 0;                  // fonts, data files and the like mapped in
};

inline double StatusMiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.starts_with(field)) return std::atof(line.c_str() + std::strlen(field)) / 1024.0;
  return 0;
}

// Starts the peak (VmHWM) again from what is resident now, so that each run
// of a benchmark reports its own.
inline void ResetPeakResident() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
}

// Resident now, cheaply enough to read during a run: /proc/self/statm, in pages.
inline double ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

inline MemoryBreakdown ReadMemoryBreakdown() {
  MemoryBreakdown m;
  m.residentMiB = StatusMiB("VmRSS:");
  m.peakMiB = StatusMiB("VmHWM:");
#if defined(__GLIBC__)
  const struct mallinfo2 info = mallinfo2();
  m.heapInUseMiB = static_cast<double>(info.uordblks + info.hblkhd) / (1 << 20);
  m.heapFreeMiB = static_cast<double>(info.fordblks) / (1 << 20);
#endif
  std::ifstream smaps("/proc/self/smaps");
  std::string line, path, perms;
  char self[4096] = {};
  const ssize_t selfLength = readlink("/proc/self/exe", self, sizeof(self) - 1);
  const std::string program = selfLength > 0 ? std::string(self, static_cast<size_t>(selfLength)) : "";
  while (std::getline(smaps, line)) {
    // A mapping's header: "start-end perms offset dev inode [path]"; its fields follow.
    if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < 17) {
      std::istringstream header(line);
      std::string range, offset, device, inode;
      header >> range >> perms >> offset >> device >> inode;
      std::getline(header >> std::ws, path);
      continue;
    }
    if (!line.starts_with("Rss:")) continue;
    const double mib = std::atof(line.c_str() + 4) / 1024.0;
    const bool shared = perms.size() > 3 && perms[3] == 's';
    if (shared)
      m.sharedMiB += mib;
    else if (path.empty() || path.starts_with('['))
      m.anonymousMiB += mib;
    else if (path == program)
      m.programMiB += mib;
    else if (path.find(".so") != std::string::npos)
      m.librariesMiB += mib;
    else
      m.otherFilesMiB += mib;
  }
  return m;
}

}  // namespace skybench
