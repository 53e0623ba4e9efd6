#pragma once
// KeyValueStore: the player's stored progress. Ints, floats and texts by key;
// writes change memory, Save() makes them durable. The file carries a format
// version and is replaced atomically (temporary file, fsync, rename, fsync of the
// folder); a Save with nothing changed does no I/O, and the disk write runs off
// the main loop, in order, losing nothing saved at exit (Flush / destructor);
// changes never saved are not written. A write that fails is told (Trouble) and
// tried again; what a quit could not save is noted for the next start.
// A file whose content is bad (truncated, garbage, another format) is kept aside
// under another name, reported in one log line, and the store starts from the
// last good copy or from empty. A file that is there but cannot be opened or read
// (permission denied, an I/O error) is never moved or replaced: the store plays
// from the last good copy, or from empty, and Save writes nothing for the rest of
// the run, so the progress in it is still there once the cause is fixed. Either
// way HowOpened() tells the game, which tells the player.
//
// File: JSON, {"format": 1, "values": {"coins": {"int": 5}, "volume": {"float": 0.5},
// "pilot": {"text": "Ace"}}} (details in StoreFile.h). Next to it: `<file>.bak`, the
// previous good file; `<file>.corrupt-<UTC time>`, an unreadable file kept aside;
// `<file>.tmp`, a save under way (a leftover from a crash is discarded at load).
// Main loop only: no call may come from another thread.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class KeyValueStore {
 public:
  // How the stored progress was found at opening.
  enum class Opened {
    AsSaved,     // the file as last saved, or no file yet (first run)
    FromBackup,  // the file was bad or missing; the previous copy was loaded
    Empty,       // the file was bad and no good copy was left: starting empty
    ReadOnly,    // a file could not be read: left untouched, nothing is saved this run
  };

  // Saving trouble, for the game to tell the player. `episode` counts the runs of
  // failed writes so far (0: never), so a notice is given once per trouble;
  // `failing` is whether the last write failed; `cause` says why in a player's
  // words ("the disk is full").
  struct SaveTrouble {
    int episode = 0;
    bool failing = false;
    std::string cause;
  };
  // What a run that quit while it could not save did not keep, told at the next start.
  struct Unkept {
    std::string cause;              // as SaveTrouble::cause
    int64_t lastSaved = 0;          // when the last save that went through was made (Unix time; 0: none)
    std::vector<std::string> keys;  // the keys whose saved values were not kept
  };

  // Loads (or recovers) at once. `unkeptNote`, if given, is where a quit that
  // could not save notes what it did not keep, in a folder other than the
  // store's (that one may be full); the next store on it reads and removes it.
  explicit KeyValueStore(std::filesystem::path file, std::filesystem::path unkeptNote = {});
  ~KeyValueStore();  // saves what changed since the last Save, then waits for the disk
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // The App's store (nullptr when no App runs).
  static KeyValueStore* Current();
  static void SetCurrent(KeyValueStore* store);

  // A missing key, or one holding another type, reads as `defaultValue`.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Hands the changes to the writer thread and returns at once; no-op if nothing changed
  // (a Save after a failed write retries it; the failure is logged once).
  void Save();
  void Flush();  // waits until every Save so far is on disk
  Opened HowOpened() const;
  SaveTrouble Trouble() const;
  // The cheap part of Trouble, for every frame: no lock, no copy.
  int TroubleEpisode() const;
  bool SaveFailing() const;
  // Main loop, once a frame: while saves fail, the last one is tried again every
  // few seconds without waiting for the game's next Save, and the failure is logged.
  void RetryIfFailing(double unscaledNow);
  // What the previous run could not keep (from the note), if anything.
  const std::optional<Unkept>& UnkeptAtLastQuit() const;
  bool Saves() const;  // false when opened ReadOnly: Save then does nothing

  std::vector<std::string> Keys() const;  // sorted
  const std::filesystem::path& File() const;
  // How many times a Save actually wrote the file (benchmarks and tests).
  int WritesIssued() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rt
