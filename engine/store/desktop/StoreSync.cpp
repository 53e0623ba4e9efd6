#include "engine/store/StoreSync.h"

namespace rt::StoreSync {

// The file is on disk once StoreFile::Replace returns.
void AfterWrite() {}
std::string TakeProblem() { return {}; }

}  // namespace rt::StoreSync
