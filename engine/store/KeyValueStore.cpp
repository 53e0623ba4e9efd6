#include "engine/store/KeyValueStore.h"

#include <atomic>
#include <bit>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/Log.h"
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

  void Load();
  std::string RecoverFromBackup(std::string report);
  void Put(std::string_view key, StoreValue value);
  void Record(std::string_view key, std::optional<StoreValue> value);
  void Queue();
  void WriterLoop();
  void WriteBatch(std::unique_lock<std::mutex>& lock);
  void Write(const StoreValues& snapshot);
  void ReportFailure();
};

void KeyValueStore::Impl::Load() {
  // The folder is made by the first write: a run that never saves leaves no trace.
  StoreFile::RemoveTemporaries(file);

  StoreFile::ReadResult main = StoreFile::Read(file);
  if (main.status == Status::Ok) {
    values = std::move(main.values);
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
  std::string error = StoreFile::Replace(file, StoreFile::Serialize(snapshot));
  if (error.empty()) {
    StoreSync::AfterWrite();
    lastWriteFailed.store(false);
  } else if (!lastWriteFailed.exchange(true)) {
    std::lock_guard lock(mutex);
    failure = fmt::format("{} cannot be saved: {}", file.string(), error);
  }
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

KeyValueStore::KeyValueStore(fs::path file) : impl_(new Impl) {
  impl_->file = std::move(file);
  impl_->Load();
  impl_->onDisk = impl_->values;
  if (ThreadsAvailable()) impl_->writer = std::thread(&Impl::WriterLoop, impl_);
  if (impl_->dirty) Save();
}

KeyValueStore::~KeyValueStore() {
  // Only what was saved reaches the disk: the game decides when progress is
  // kept, so unsaved changes die with the run, as they would on a phone.
  Flush();
  {
    std::lock_guard lock(impl_->mutex);
    impl_->stopping = true;
  }
  impl_->wake.notify_one();
  if (impl_->writer.joinable()) impl_->writer.join();
  if (currentStore == this) currentStore = nullptr;
  delete impl_;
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
bool KeyValueStore::Saves() const { return !impl_->readOnly; }

int KeyValueStore::WritesIssued() const { return impl_->writes.load(std::memory_order_relaxed); }

}  // namespace rt
