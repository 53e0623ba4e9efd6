#include "engine/core/OutsideFile.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rt {

namespace {

using Status = OutsideFile::Status;
using Result = OutsideFile::Result;

Result Refuse(Status status, std::string reason) { return {status, std::move(reason)}; }

std::string SizeWords(size_t bytes) {
  if (bytes >= (size_t{1} << 20) && bytes % (size_t{1} << 20) == 0) return fmt::format("{} MiB", bytes >> 20);
  if (bytes >= 1024 && bytes % 1024 == 0) return fmt::format("{} KiB", bytes >> 10);
  return fmt::format("{} bytes", bytes);
}

Result TooLarge(size_t limit) {
  return Refuse(Status::TooLarge,
                fmt::format("larger than {}, the most this file may hold", SizeWords(limit)));
}

// Why open() refused; a link to nowhere fails as "no such file" but is worth telling apart.
Result OpenRefusal(const std::filesystem::path& file, int error) {
  if (error == ENOENT || error == ENOTDIR) {
    struct stat link {};
    if (::lstat(file.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
      return Refuse(Status::Missing, "a link to a file that does not exist");
    return Refuse(Status::Missing, "missing file");
  }
  if (error == ELOOP) return Refuse(Status::NotAFile, "a loop of symbolic links, not a file");
  return Refuse(Status::Unreadable, fmt::format("cannot be opened ({})", std::strerror(error)));
}

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder, not a file";
  if (S_ISFIFO(mode)) return "a pipe, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a file";
  if (S_ISSOCK(mode)) return "a socket, not a file";
  return "not a regular file";
}

// Reads at most `limit` + 1 bytes: one more than allowed shows a file that grew
// (or one that states no size, as /proc does) past the limit.
Result ReadAll(int fd, size_t limit, size_t sizeHint, std::string& text) {
  text.resize(std::min(sizeHint, limit) + 1);
  size_t got = 0;
  for (;;) {
    if (got == text.size()) {
      if (got > limit) break;
      text.resize(std::min(text.size() * 2, limit + 1));
    }
    ssize_t n = ::read(fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int error = errno;
      text.clear();
      return Refuse(Status::Unreadable, fmt::format("cannot be read ({})", std::strerror(error)));
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  text.resize(got);
  if (got > limit) {
    text.clear();
    return TooLarge(limit);
  }
  return {};
}

// Opens `file` and hands a regular file within `limit` to `use` (its
// descriptor and size); anything else is refused with its kind. Non-blocking,
// so that opening a pipe does not wait for a writer.
template <typename Use>
Result Admit(const std::filesystem::path& file, size_t limit, Use use) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return OpenRefusal(file, errno);
  struct stat info {};
  Result result;
  if (::fstat(fd, &info) != 0)
    result = Refuse(Status::Unreadable, fmt::format("cannot be read ({})", std::strerror(errno)));
  else if (!S_ISREG(info.st_mode))
    result = Refuse(S_ISDIR(info.st_mode) ? Status::Folder : Status::NotAFile, KindOf(info.st_mode));
  else if (static_cast<uint64_t>(info.st_size) > limit)
    result = TooLarge(limit);
  else
    result = use(fd, static_cast<size_t>(info.st_size));
  ::close(fd);
  return result;
}

}  // namespace

Result OutsideFile::Read(const std::filesystem::path& file, size_t limit, std::string& text) {
  text.clear();
  return Admit(file, limit, [&](int fd, size_t size) { return ReadAll(fd, limit, size, text); });
}

Result OutsideFile::Check(const std::filesystem::path& file, size_t limit) {
  return Admit(file, limit, [](int, size_t) { return Result{}; });
}

bool OutsideFile::Absent(const std::filesystem::path& file) {
  struct stat link {};
  return ::lstat(file.c_str(), &link) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

}  // namespace rt
