#include "engine/store/KeyValueStore.h"

#include <fmt/ranges.h>
#include <sys/stat.h>

#include <atomic>
#include <bit>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "engine/core/LocalClock.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideFile.h"
#include "engine/core/Threads.h"
#include "engine/store/StoreFile.h"
#include "engine/store/StoreSync.h"

namespace rt {

namespace fs = std::filesystem;
using Status = StoreFile::ReadResult::Status;

namespace {

KeyValueStore* currentStore = nullptr;

// Bitwise for floats, so that re-setting NaN is not a change.
bool SameValue(const StoreValue& a, const StoreValue& b) {
  if (a.index() != b.index()) return false;
  if (auto* f = std::get_if<float>(&a))
    return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
  return a == b;
}

template <class T>
const T* Find(const StoreValues& values, std::string_view key) {
  auto it = values.find(key);
  return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

// What changed since the last Save. Handing over only this keeps a Save's cost
// independent of how many keys the store holds.
struct Changes {
  bool cleared = false;                                                   // applied before `entries`
  std::map<std::string, std::optional<StoreValue>, std::less<>> entries;  // nullopt: deleted

  void Merge(Changes&& newer) {
    if (newer.cleared) {
      *this = std::move(newer);
      return;
    }
    for (auto& [key, value] : newer.entries) entries.insert_or_assign(key, std::move(value));
  }
  void ApplyTo(StoreValues& values) const {
    if (cleared) values.clear();
    for (const auto& [key, value] : entries) {
      if (value)
        values.insert_or_assign(key, *value);
      else
        values.erase(key);
    }
  }
};

// Why a write failed, in a player's words.
const char* CauseOf(int errorNumber) {
  switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
      return "the disk is full";
    case EROFS:
      return "the disk is read-only";
    case EACCES:
    case EPERM:
      return "the game may not write to its save folder";
    case ENOENT:
    case ENOTDIR:
      return "its save folder is gone";
    default:
      return "the disk reported an error";
  }
}

int64_t Now() { return static_cast<int64_t>(std::time(nullptr)); }

// A failing store tries again this often (unscaled seconds) without a Save call.
constexpr double kRetrySeconds = 5;
// The unkept note is a short list of keys.
constexpr size_t kMaxNoteBytes = 64 * 1024;

}  // namespace

// The main loop owns `values`; the writer thread keeps its own copy (`onDisk`)
// and is handed the changes of each Save under the mutex, so a Save costs a
// hand-over and a wake-up, never a disk wait.
struct KeyValueStore::Impl {
  fs::path file;
  StoreValues values;
  Changes changes;
  bool dirty = false;     // changes to hand over, or a rewrite of the restored backup
  bool readOnly = false;  // a file could not be read: nothing is written this run
  Opened opened = Opened::AsSaved;

  std::mutex mutex;
  std::condition_variable wake;  // changes are waiting, or the store is closing
  std::condition_variable done;  // the writer has caught up with `queued`
  std::optional<Changes> pending;
  StoreValues onDisk;  // the writer's copy; only the writer touches it once it runs
  uint64_t queued = 0;
  uint64_t written = 0;
  bool stopping = false;
  std::string failure;  // the first error of a run of failed writes, reported by the main loop

  std::atomic<int> writes{0};
  std::atomic<bool> lastWriteFailed{false};
  std::thread writer;

  // Saving trouble: counted and worded by the writer, read by the main loop.
  std::atomic<int> troubleEpisode{0};
  std::string troubleCause;  // under `mutex`
  StoreValues committed;     // the writer's: the values of the last write that went through
  std::atomic<int64_t> lastSaved{0};
  double nextRetry = 0;  // main loop
  fs::path unkeptNote;
  std::optional<Unkept> unkept;  // what the previous run did not keep

  void Load();
  std::string RecoverFromBackup(std::string report);
  void Put(std::string_view key, StoreValue value);
  void Record(std::string_view key, std::optional<StoreValue> value);
  void Queue();
  void WriterLoop();
  void WriteBatch(std::unique_lock<std::mutex>& lock);
  void Write(const StoreValues& snapshot);
  void ReportFailure();
  void RetryLast();
  void ReadUnkeptNote();
  void NoteUnkept();
};

void KeyValueStore::Impl::Load() {
  // The folder is made by the first write: a run that never saves leaves no trace.
  StoreFile::RemoveTemporaries(file);

  StoreFile::ReadResult main = StoreFile::Read(file);
  if (main.status == Status::Ok) {
    values = std::move(main.values);
    committed = values;
    struct stat info {};
    if (::stat(file.c_str(), &info) == 0) lastSaved = static_cast<int64_t>(info.st_mtime);
    return;
  }
  std::string report;
  if (main.status == Status::Inaccessible) {
    // Its content is unknown and probably fine (a permission, a failing disk):
    // it is not moved, and no save may replace it with what this run plays from.
    readOnly = true;
    report = fmt::format("{} cannot be read ({}); it is left untouched and nothing is saved this run",
                         file.string(), main.reason);
  } else if (main.status == Status::Corrupt) {
    fs::path aside = StoreFile::MoveAside(file);
    report =
        fmt::format("{} cannot be read ({}); {}", file.string(), main.reason,
                    aside.empty() ? "it could not be moved aside" : "kept as " + aside.filename().string());
  }
  report = RecoverFromBackup(std::move(report));
  if (!report.empty()) Warn(std::string_view(report));
}

// Falls back to the copy kept before the last replace; returns the one log line.
std::string KeyValueStore::Impl::RecoverFromBackup(std::string report) {
  const fs::path backup = StoreFile::BackupOf(file);
  StoreFile::ReadResult bak = StoreFile::Read(backup);
  if (bak.status == Status::Ok) {
    values = std::move(bak.values);
    opened = readOnly ? Opened::ReadOnly : Opened::FromBackup;
    dirty = !readOnly;  // written back at once, so the main file exists again
    if (report.empty()) report = fmt::format("{} is missing", file.string());
    return report + (readOnly ? "; playing from " : "; restored from ") + backup.filename().string();
  }
  if (report.empty() && bak.status == Status::Missing) return "";  // first run
  if (report.empty()) report = fmt::format("{} is missing", file.string());
  if (bak.status == Status::Inaccessible) {
    report +=
        fmt::format("; backup {} cannot be read either ({}); neither is replaced: nothing is saved this run",
                    backup.filename().string(), bak.reason);
    readOnly = true;
  } else if (bak.status == Status::Corrupt && !readOnly) {
    fs::path aside = StoreFile::MoveAside(backup);
    report += fmt::format("; backup {} cannot be read either ({}){}", backup.filename().string(), bak.reason,
                          aside.empty() ? "" : ", kept as " + aside.filename().string());
  } else if (bak.status == Status::Corrupt) {
    report += fmt::format("; backup {} cannot be read either ({})", backup.filename().string(), bak.reason);
  } else {
    report += "; no backup";
  }
  opened = readOnly ? Opened::ReadOnly : Opened::Empty;
  return report + "; starting empty";
}

void KeyValueStore::Impl::Put(std::string_view key, StoreValue value) {
  auto it = values.find(key);
  if (it == values.end()) {
    it = values.emplace(std::string(key), std::move(value)).first;
  } else if (!SameValue(it->second, value)) {
    it->second = std::move(value);
  } else {
    return;
  }
  Record(key, it->second);
}

void KeyValueStore::Impl::Record(std::string_view key, std::optional<StoreValue> value) {
  auto it = changes.entries.find(key);
  if (it == changes.entries.end())
    changes.entries.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
  dirty = true;
}

void KeyValueStore::Impl::Queue() {
  {
    std::lock_guard lock(mutex);
    if (pending)
      pending->Merge(std::move(changes));
    else
      pending = std::move(changes);
    ++queued;
  }
  changes = Changes{};
  if (writer.joinable()) {
    wake.notify_one();
    return;
  }
  // No writer thread (the browser build): the write happens now, on the main
  // loop; its file system is memory there, so it costs no disk wait.
  std::unique_lock lock(mutex);
  WriteBatch(lock);
}

void KeyValueStore::Impl::WriterLoop() {
  std::unique_lock lock(mutex);
  for (;;) {
    wake.wait(lock, [this] { return pending || stopping; });
    if (!pending) return;
    WriteBatch(lock);
    done.notify_all();
  }
}

// Writes what is pending; the lock is held on entry and on return, not during the write.
void KeyValueStore::Impl::WriteBatch(std::unique_lock<std::mutex>& lock) {
  Changes batch = std::move(*pending);
  pending.reset();
  const uint64_t upTo = queued;
  lock.unlock();
  batch.ApplyTo(onDisk);
  Write(onDisk);
  lock.lock();
  written = upTo;
}

void KeyValueStore::Impl::Write(const StoreValues& snapshot) {
  writes.fetch_add(1, std::memory_order_relaxed);
  int errorNumber = 0;
  std::string error = StoreFile::Replace(file, StoreFile::Serialize(snapshot), &errorNumber);
  if (error.empty()) {
    StoreSync::AfterWrite();
    committed = snapshot;
    lastSaved.store(Now());
    lastWriteFailed.store(false);
  } else if (!lastWriteFailed.exchange(true)) {
    std::lock_guard lock(mutex);
    failure = fmt::format("{} cannot be saved: {}", file.string(), error);
    troubleCause = CauseOf(errorNumber);
    troubleEpisode.fetch_add(1);
  }
}

// Writes again what the writer holds, leaving the game's changes not yet saved
// where they are: only what the game saved may reach the disk.
void KeyValueStore::Impl::RetryLast() {
  Changes unsaved = std::move(changes);
  changes = Changes{};
  Queue();
  changes = std::move(unsaved);
}

void KeyValueStore::Impl::ReadUnkeptNote() {
  if (unkeptNote.empty() || OutsideFile::Absent(unkeptNote)) return;
  std::string text;
  OutsideFile::Result read = OutsideFile::Read(unkeptNote, kMaxNoteBytes, text);
  nlohmann::json note = read.Ok() ? nlohmann::json::parse(text, nullptr, false) : nlohmann::json();
  Unkept found;
  bool ok = note.is_object() && note.value("cause", nlohmann::json()).is_string() &&
            note.value("lastSaved", nlohmann::json()).is_number_integer() &&
            note.value("keys", nlohmann::json()).is_array();
  for (const auto& key : ok ? note["keys"] : nlohmann::json::array()) {
    if (!key.is_string()) ok = false;
    if (ok) found.keys.push_back(key.get<std::string>());
  }
  if (ok) {
    found.cause = note["cause"].get<std::string>();
    found.lastSaved = note["lastSaved"].get<int64_t>();
    unkept = std::move(found);
  } else {
    Warn("{}: {}; it is removed", unkeptNote.string(),
         read.Ok() ? "not a note of unkept progress" : read.reason);
  }
  std::error_code ec;
  fs::remove(unkeptNote, ec);
}

// At the end of a run whose saves failed: says what is lost, here and at the next start.
void KeyValueStore::Impl::NoteUnkept() {
  std::vector<std::string> keys;
  for (const auto& [key, value] : onDisk) {
    auto it = committed.find(key);
    if (it == committed.end() || !SameValue(it->second, value)) keys.push_back(key);
  }
  for (const auto& entry : committed)
    if (!onDisk.contains(entry.first)) keys.push_back(entry.first);
  if (keys.empty()) return;
  std::string cause;
  {
    std::lock_guard lock(mutex);
    cause = troubleCause;
  }
  const int64_t saved = lastSaved.load();
  Warn("Your progress {} could not be saved ({}) and is not kept ({}: {})",
       saved ? "since " + LocalClockTime(saved) : "of this game", cause, file.string(),
       fmt::join(keys, ", "));
  if (unkeptNote.empty()) return;
  nlohmann::json note = {{"cause", cause}, {"lastSaved", saved}, {"keys", keys}};
  if (std::string error = StoreFile::Replace(unkeptNote, note.dump() + "\n"); !error.empty())
    Warn("{}: cannot be written ({}); the next start cannot tell what was not kept", unkeptNote.string(),
         error);
}

// Log lines go out on the main loop only; the writer leaves its error here.
void KeyValueStore::Impl::ReportFailure() {
  std::string message;
  {
    std::lock_guard lock(mutex);
    message.swap(failure);
  }
  if (!message.empty()) Warn(std::string_view(message));
  if (std::string refused = StoreSync::TakeProblem(); !refused.empty()) Warn(std::string_view(refused));
}

KeyValueStore::KeyValueStore(fs::path file, fs::path unkeptNote) : impl_(std::make_unique<Impl>()) {
  impl_->file = std::move(file);
  impl_->unkeptNote = std::move(unkeptNote);
  impl_->ReadUnkeptNote();
  impl_->Load();
  impl_->onDisk = impl_->values;
  if (ThreadsAvailable()) impl_->writer = std::thread(&Impl::WriterLoop, impl_.get());
  if (impl_->dirty) Save();
}

KeyValueStore::~KeyValueStore() {
  // Only what was saved reaches the disk: the game decides when progress is
  // kept, so unsaved changes die with the run, as they would on a phone.
  Flush();
  // One last try, so a trouble that passed meanwhile (space freed) loses nothing.
  if (!impl_->readOnly && impl_->lastWriteFailed.load()) {
    impl_->RetryLast();
    Flush();
  }
  {
    std::lock_guard lock(impl_->mutex);
    impl_->stopping = true;
  }
  impl_->wake.notify_one();
  if (impl_->writer.joinable()) impl_->writer.join();
  // Telling what is lost must not end the program on its way out.
  try {
    if (impl_->lastWriteFailed.load()) impl_->NoteUnkept();
  } catch (const std::exception&) {
  }
  if (currentStore == this) currentStore = nullptr;
}

KeyValueStore* KeyValueStore::Current() { return currentStore; }
void KeyValueStore::SetCurrent(KeyValueStore* store) { currentStore = store; }

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
  const int* v = Find<int>(impl_->values, key);
  return v ? *v : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
  const float* v = Find<float>(impl_->values, key);
  return v ? *v : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const std::string* v = Find<std::string>(impl_->values, key);
  return v ? *v : std::string(defaultValue);
}

void KeyValueStore::SetInt(std::string_view key, int value) { impl_->Put(key, value); }
void KeyValueStore::SetFloat(std::string_view key, float value) { impl_->Put(key, value); }
void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  impl_->Put(key, std::string(value));
}

bool KeyValueStore::HasKey(std::string_view key) const { return impl_->values.contains(key); }

void KeyValueStore::DeleteKey(std::string_view key) {
  auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return;
  impl_->values.erase(it);
  impl_->Record(key, std::nullopt);
}

void KeyValueStore::DeleteAll() {
  if (impl_->values.empty()) return;
  impl_->values.clear();
  impl_->changes = Changes{.cleared = true};
  impl_->dirty = true;
}

// Nothing changed and the last write went through: no lock, no system call.
void KeyValueStore::Save() {
  if (impl_->readOnly) return;
  if (!impl_->dirty && !impl_->lastWriteFailed.load(std::memory_order_relaxed)) return;
  impl_->ReportFailure();
  impl_->dirty = false;
  impl_->Queue();  // with no changes (a retry) it rewrites what the writer holds
}

void KeyValueStore::Flush() {
  {
    std::unique_lock lock(impl_->mutex);
    impl_->done.wait(lock, [this] { return impl_->written == impl_->queued; });
  }
  impl_->ReportFailure();
}

std::vector<std::string> KeyValueStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(impl_->values.size());
  for (const auto& entry : impl_->values) keys.push_back(entry.first);
  return keys;
}

const fs::path& KeyValueStore::File() const { return impl_->file; }

KeyValueStore::Opened KeyValueStore::HowOpened() const { return impl_->opened; }

KeyValueStore::SaveTrouble KeyValueStore::Trouble() const {
  SaveTrouble trouble;
  trouble.episode = impl_->troubleEpisode.load();
  trouble.failing = impl_->lastWriteFailed.load();
  if (trouble.episode > 0) {
    std::lock_guard lock(impl_->mutex);
    trouble.cause = impl_->troubleCause;
  }
  return trouble;
}

int KeyValueStore::TroubleEpisode() const { return impl_->troubleEpisode.load(std::memory_order_relaxed); }
bool KeyValueStore::SaveFailing() const { return impl_->lastWriteFailed.load(std::memory_order_relaxed); }

void KeyValueStore::RetryIfFailing(double unscaledNow) {
  if (!impl_->lastWriteFailed.load(std::memory_order_relaxed)) return;
  impl_->ReportFailure();
  if (impl_->readOnly || unscaledNow < impl_->nextRetry) return;
  {
    std::lock_guard lock(impl_->mutex);
    if (impl_->written != impl_->queued) return;  // a write is under way
  }
  impl_->nextRetry = unscaledNow + kRetrySeconds;
  impl_->RetryLast();
}

const std::optional<KeyValueStore::Unkept>& KeyValueStore::UnkeptAtLastQuit() const { return impl_->unkept; }
bool KeyValueStore::Saves() const { return !impl_->readOnly; }

int KeyValueStore::WritesIssued() const { return impl_->writes.load(std::memory_order_relaxed); }

}  // namespace rt
