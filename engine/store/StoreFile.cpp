/*
 * Turns a map of typed values into JSON text and back, and puts that text on disk by renaming a
 * finished temporary file into place. Loading runs from Read through Parse to EntryFromJson, and a
 * refusal on the way yields a status and a reason, not a partial set of values. Saving takes two
 * calls: Serialize makes the text, then Replace writes it, keeps the current file as backup and
 * renames. The helper file names derive from the store's path alone, so calls that write or clean
 * up one path must not overlap.
 */
#include "engine/store/StoreFile.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/OutsideFile.h"

namespace rt {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Reads errno, so call it straight after the failing call, before anything else can change it.
std::string Errno(const char* what) { return fmt::format("{}: {}", what, std::strerror(errno)); }

std::string WithSuffix(const fs::path& file, const char* suffix) { return file.string() + suffix; }

// Shortest decimal form when it reads back as the same float ("0.1", not 0.100000001...).
json FloatToJson(float value) {
  // JSON has no literal for these values, so they travel as strings that FloatFromJson turns back.
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  char text[32];
  auto end = std::to_chars(text, text + sizeof text, value).ptr;
  *end = '\0';
  // strtod follows the C locale: where the decimal point is a comma, "0.1" reads as 0, the
  // comparison fails and the widened float is stored, longer but exact.
  double shortest = std::strtod(text, nullptr);
  return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

bool FloatFromJson(const json& j, float& out) {
  if (j.is_number()) {
    // A double beyond a float does not convert; no save writes one.
    double d = j.get<double>();
    // For example 1e300 is refused here, because converting an out-of-range double to float is
    // undefined.
    if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
  }
  if (!j.is_string()) return false;
  const auto& s = j.get_ref<const std::string&>();
  if (s == "nan")
    out = NAN;
  else if (s == "inf")
    out = INFINITY;
  else if (s == "-inf")
    out = -INFINITY;
  else
    return false;
  return true;
}

bool IntFromJson(const json& j, int& out) {
  // The parser stores non-negative integers as unsigned and negative ones as signed, so each kind
  // has its own range check. 3000000000 is refused here, -5 passes below, and 5.0 is a
  // floating-point number and fails both.
  if (j.is_number_unsigned()) {
    auto v = j.get<uint64_t>();
    if (v > static_cast<uint64_t>(INT_MAX)) return false;
    out = static_cast<int>(v);
    return true;
  }
  if (!j.is_number_integer()) return false;
  auto v = j.get<int64_t>();
  if (v < INT_MIN || v > INT_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

// One entry is an object with exactly one of "int", "float", "text".
bool EntryFromJson(const json& entry, StoreValue& out) {
  // An extra or missing member makes the entry bad; `out` is assigned only once the value has
  // passed its check.
  if (!entry.is_object() || entry.size() != 1) return false;
  const auto first = entry.begin();
  const std::string& kind = first.key();
  const json& value = first.value();
  if (kind == "int") {
    int i;
    if (!IntFromJson(value, i)) return false;
    out = i;
  } else if (kind == "float") {
    float f;
    if (!FloatFromJson(value, f)) return false;
    out = f;
  } else if (kind == "text" && value.is_string()) {
    out = value.get<std::string>();
  } else {
    return false;
  }
  return true;
}

StoreFile::ReadResult Refused(StoreFile::ReadResult::Status status, std::string reason) {
  StoreFile::ReadResult r;
  r.status = status;
  r.reason = std::move(reason);
  return r;
}
StoreFile::ReadResult Corrupt(std::string reason) {
  return Refused(StoreFile::ReadResult::Status::Corrupt, std::move(reason));
}
StoreFile::ReadResult Inaccessible(std::string reason) {
  return Refused(StoreFile::ReadResult::Status::Inaccessible, std::move(reason));
}

// A write may take only part of the text, so the loop goes on from where it stopped; a signal
// before any byte went out just repeats the call.
bool WriteAll(int fd, const std::string& text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

std::string WriteSynced(const fs::path& file, const std::string& text) {
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return Errno("cannot create temporary file");
  std::string error;
  // The content must be synced before Replace renames the file, or a power loss could leave the
  // new name on incomplete data.
  if (!WriteAll(fd, text))
    error = Errno("cannot write temporary file");
  else if (::fsync(fd) != 0)
    error = Errno("cannot sync temporary file");
  // The descriptor is closed on every path, but a close error never hides an earlier one.
  if (::close(fd) != 0 && error.empty()) error = Errno("cannot close temporary file");
  return error;
}

// The current file becomes the backup; a hard link keeps `file` in place throughout.
// Where links are not supported, the current file is moved instead: a crash before
// the next rename then leaves the backup, which the loader falls back to.
void KeepBackup(const fs::path& file) {
  const std::string bak = StoreFile::BackupOf(file).string();
  const std::string bakTmp = bak + ".tmp";
  ::unlink(bakTmp.c_str());
  // link() refuses an existing target, so the link is made under a fresh name and then renamed
  // over the old backup. Both names then share one file until Replace renames the new one over
  // `file`, which leaves the old content under `.bak`. ENOENT means there is no current file yet,
  // and an existing backup stays.
  if (::link(file.c_str(), bakTmp.c_str()) == 0) {
    ::rename(bakTmp.c_str(), bak.c_str());
  } else if (errno != ENOENT) {
    ::rename(file.c_str(), bak.c_str());
  }
}

void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

StoreFile::ReadResult StoreFile::Parse(const std::string& text) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    return Corrupt(fmt::format("not valid JSON at byte {}", e.byte));
  } catch (const json::out_of_range& e) {
    // "1e999": no save writes one. nlohmann quotes the number but not its place.
    std::string what = e.what();
    auto open = what.find('\''), close = what.rfind('\'');
    // Searches for the quoted number in the text; without two quotes the position is unknown. In
    // {"a":1e999} it is found at index 5 and reported as byte 6, since parse errors also count
    // from 1.
    auto at = open < close ? text.find(what.substr(open + 1, close - open - 1)) : std::string::npos;
    if (at == std::string::npos) return Corrupt("a number out of range");
    return Corrupt(fmt::format("a number out of range at byte {}", at + 1));
  }
  if (!root.is_object()) return Corrupt("top level is not an object");
  auto format = root.find("format");
  if (format == root.end() || !format->is_number_integer()) return Corrupt("no format version");
  if (*format != kFormat) return Corrupt(fmt::format("format version {} is not {}", format->dump(), kFormat));
  auto values = root.find("values");
  if (values == root.end() || !values->is_object()) return Corrupt("no \"values\" object");

  ReadResult result;
  result.status = ReadResult::Status::Ok;
  for (const auto& [key, entry] : values->items()) {
    StoreValue value;
    // One bad entry refuses the whole file, so a caller never gets part of the progress as if it
    // were complete.
    if (!EntryFromJson(entry, value)) return Corrupt(fmt::format("bad entry for key \"{}\"", key));
    result.values.emplace(key, std::move(value));
  }
  return result;
}

StoreFile::ReadResult StoreFile::Read(const fs::path& file) {
  std::string text;
  OutsideFile::Result read = OutsideFile::Read(file, kMaxFileBytes, text);
  switch (read.status) {
    case OutsideFile::Status::Ok:
      return Parse(text);
    case OutsideFile::Status::Missing:
      // A default ReadResult has the status Missing, which is not an error and carries no reason.
      return ReadResult{};
    case OutsideFile::Status::NotAFile:
    case OutsideFile::Status::TooLarge:
      // No save makes one (a pipe, a link to a device): kept aside like any other bad file.
      return Corrupt(read.reason);
    case OutsideFile::Status::Folder:  // it may hold the player's own files: left alone
    case OutsideFile::Status::Unreadable:
      break;
  }
  return Inaccessible(read.reason);
}

std::string StoreFile::Serialize(const StoreValues& values) {
  // Starts as an object, not null, so an empty store is written as "values": {} and Parse accepts
  // it.
  json entries = json::object();
  for (const auto& [key, value] : values) {
    if (auto* i = std::get_if<int>(&value))
      entries[key] = {{"int", *i}};
    else if (auto* f = std::get_if<float>(&value))
      entries[key] = {{"float", FloatToJson(*f)}};
    else
      entries[key] = {{"text", std::get<std::string>(value)}};
  }
  json root = {{"format", kFormat}, {"values", std::move(entries)}};
  // With the replace handler, invalid UTF-8 in a text is substituted; the default handler would
  // throw.
  return root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

std::string StoreFile::Replace(const fs::path& file, const std::string& text, int* errorNumber) {
  if (errorNumber) *errorNumber = 0;
  std::error_code ec;
  // An error is ignored here because creating the temporary file then fails and reports it.
  fs::create_directories(file.parent_path().empty() ? fs::path(".") : file.parent_path(), ec);
  const fs::path tmp = TemporaryOf(file);
  if (std::string error = WriteSynced(tmp, text); !error.empty()) {
    if (errorNumber) *errorNumber = errno;
    ::unlink(tmp.c_str());
    return error;
  }
  // Has to come before the rename, which takes the old content away from this name.
  KeepBackup(file);
  if (::rename(tmp.c_str(), file.c_str()) != 0) {
    // Taken before unlink, which may change errno.
    if (errorNumber) *errorNumber = errno;
    std::string error = Errno("cannot rename temporary file");
    ::unlink(tmp.c_str());
    return error;
  }
  // The rename is an entry in the folder, so it survives a power loss only once the folder is
  // synced too.
  SyncFolder(file.parent_path());
  return "";
}

fs::path StoreFile::MoveAside(const fs::path& file) {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  fs::path aside = WithSuffix(file, ".corrupt-") + stamp;
  // A rename replaces an existing target, so a second bad file within the same second gets "-2"
  // rather than overwriting the first.
  for (int n = 2; fs::exists(aside); ++n)
    aside = WithSuffix(file, ".corrupt-") + stamp + "-" + std::to_string(n);
  std::error_code ec;
  fs::rename(file, aside, ec);
  return ec ? fs::path() : aside;
}

// Clears both `.tmp` and `.bak.tmp`; names that don't exist are ignored. Replace uses the same
// names, so this must not run during a save.
void StoreFile::RemoveTemporaries(const fs::path& file) {
  ::unlink(TemporaryOf(file).c_str());
  ::unlink(WithSuffix(BackupOf(file), ".tmp").c_str());
}

// The suffix goes after the full name, keeping the backup in the store's own folder, as link and
// rename need one file system.
fs::path StoreFile::BackupOf(const fs::path& file) { return WithSuffix(file, ".bak"); }
fs::path StoreFile::TemporaryOf(const fs::path& file) { return WithSuffix(file, ".tmp"); }

}  // namespace rt
