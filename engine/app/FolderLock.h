#pragma once
// FolderLock: one copy of the game per data folder. Two copies on one folder
// would each overwrite the other's progress with their own. The lock is the
// kernel's (flock) on a file in the folder, so it goes with its process, also
// when that process is killed.
#include <filesystem>
#include <string>

namespace rt {

class FolderLock {
 public:
  enum class Result {
    Taken,
    InUse,        // another process holds it
    Unavailable,  // the lock file cannot be made (a read-only folder): play goes on unlocked
  };

  FolderLock() = default;
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Locks `folder`/skybolt.lock, making the file if needed; `problem` says why not.
  Result Take(const std::filesystem::path& folder, std::string& problem);

 private:
  int fd_ = -1;
};

}  // namespace rt
