#pragma once
// OutsideFile: reads a whole file that comes from outside the program (game
// data, settings, saved progress, scripts). Only a regular file is read: a pipe
// is never waited on, a device (a link to /dev/zero) never read without end, a
// folder or a link to nowhere is told as such, and nothing over `limit` bytes is
// taken in. Every refusal comes with a short reason for the caller's message.
#include <cstddef>
#include <filesystem>
#include <string>

namespace rt {

class OutsideFile {
 public:
  enum class Status {
    Ok,
    Missing,     // no such file (also a path through a file, a link to nothing)
    Folder,      // a folder where the file should be
    NotAFile,    // a pipe, device, socket or a loop of links
    TooLarge,    // over the caller's limit
    Unreadable,  // there, but it cannot be opened or read (permission, I/O error)
  };

  struct Result {
    Status status = Status::Ok;
    std::string reason;  // "" when Ok, else e.g. "a folder, not a file"
    bool Ok() const { return status == Status::Ok; }
  };

  // The largest data file the game reads: a hundred times its biggest shipped one.
  static constexpr size_t kDataLimit = size_t{8} << 20;

  // Reads `file` into `text` (cleared first). Never blocks on the file's kind.
  static Result Read(const std::filesystem::path& file, size_t limit, std::string& text);
  // Whether `file` is a regular file of at most `limit` bytes, without reading it:
  // for a library that opens the file itself (a font), which would wait on a pipe.
  static Result Check(const std::filesystem::path& file, size_t limit);
  // Nothing at all is at `file`, not even a link: a first start, not a fault.
  static bool Absent(const std::filesystem::path& file);
};

}  // namespace rt
