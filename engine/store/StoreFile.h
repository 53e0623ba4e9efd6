#pragma once
// StoreFile: the on-disk side of KeyValueStore. Turns values into the file's text
// and back, and replaces the file atomically, keeping the previous good copy as
// `<file>.bak`. No state; KeyValueStore calls it from its loader and writer thread.
//
// Format (JSON, UTF-8):
//   {"format": 1, "values": {"coins": {"int": 5}, "volume": {"float": 0.5},
//                            "pilot": {"text": "Ace"}}}
// Ints are 32-bit. A float that is not finite is written as "nan", "inf" or "-inf".
// Keys and texts are UTF-8; a byte that is not valid UTF-8 is written as U+FFFD.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace rt {

using StoreValue = std::variant<int, float, std::string>;
using StoreValues = std::map<std::string, StoreValue, std::less<>>;

class StoreFile {
 public:
  static constexpr int kFormat = 1;
  // A store file past this was not written by a save (they hold a few kilobytes).
  static constexpr size_t kMaxFileBytes = size_t{8} << 20;

  struct ReadResult {
    // Corrupt: the text is not a store file (truncated, garbage, another format).
    // Inaccessible: the file is there but could not be opened or read (permission
    // denied, an I/O error); its content is unknown and may well be fine.
    enum class Status { Ok, Missing, Corrupt, Inaccessible };
    Status status = Status::Missing;
    StoreValues values;
    std::string reason;  // why a Corrupt or Inaccessible file was refused
  };

  // Reads and checks a whole file; never throws.
  static ReadResult Read(const std::filesystem::path& file);
  static ReadResult Parse(const std::string& text);
  static std::string Serialize(const StoreValues& values);

  // Writes `text` to `<file>.tmp`, fsyncs it, keeps the current file as `<file>.bak`,
  // renames the temporary over `file` and fsyncs the folder. Returns "" on success,
  // otherwise the reason (the current file is then untouched).
  // `errorNumber`, if given, gets the errno of a failure (0 on success).
  static std::string Replace(const std::filesystem::path& file, const std::string& text,
                             int* errorNumber = nullptr);

  // Moves a corrupt file out of the way as `<file>.corrupt-<UTC time>`. Returns
  // the new path, or "" if it could not be moved.
  static std::filesystem::path MoveAside(const std::filesystem::path& file);

  // Leftovers of a save that was cut short (a crash): never the real data.
  static void RemoveTemporaries(const std::filesystem::path& file);

  static std::filesystem::path BackupOf(const std::filesystem::path& file);
  static std::filesystem::path TemporaryOf(const std::filesystem::path& file);
};

}  // namespace rt
