#include "engine/app/HeapPolicy.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace rt {

namespace {
// glibc starts at this size but raises it to each large block freed, up to
// 32 MB, so that after the first sprite is dropped every later one lands in
// the heap (and a worker thread's arena) and stays resident once freed. Set
// explicitly, it holds (and so does the 128 KB free top the heap is trimmed
// beyond, which glibc would raise with it).
constexpr int kOwnMappingBytes = 128 * 1024;
}  // namespace

void ApplyHeapPolicy() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
}

}  // namespace rt
