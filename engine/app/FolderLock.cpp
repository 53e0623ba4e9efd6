/*
 * Takes an exclusive lock on a file in the folder without waiting, and holds it through an open
 * descriptor for as long as the object lives. The caller must therefore keep the object until the
 * game ends.
 */
#include "engine/app/FolderLock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rt {

// Closing the descriptor releases the lock; the file itself stays behind.
FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

FolderLock::Result FolderLock::Take(const std::filesystem::path& folder, std::string& problem) {
  const std::filesystem::path file = folder / "skybolt.lock";
  // Not inherited by what the game starts (the desktop's opener for a link).
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (fd_ < 0) {
    problem =
        fmt::format("{}: cannot be made ({}); another copy of the game on this folder would not be noticed",
                    file.string(), std::strerror(errno));
    return Result::Unavailable;
  }
  int result;
  // A signal can interrupt the call, which says nothing about the lock, so it is tried again.
  while ((result = ::flock(fd_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (result == 0) return Result::Taken;
  // Saved first, since close may overwrite errno.
  const int error = errno;
  ::close(fd_);
  // Keeps the destructor from closing the same number again.
  fd_ = -1;
  if (error == EWOULDBLOCK) {
    problem = "is in use by another copy of the game; close that one first";
    return Result::InUse;
  }
  problem =
      fmt::format("{}: cannot be locked ({}); another copy of the game on this folder would not be noticed",
                  file.string(), std::strerror(error));
  return Result::Unavailable;
}

}  // namespace rt
