#pragma once
// ModuleHost: what an engine module sees of the program that runs it. A module
// installs its subsystems here and reads the few launch settings it needs, so
// the modules never reach up to the App class that implements this.
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Subsystem.h"

namespace rt {

class World;

class ModuleHost {
 public:
  virtual ~ModuleHost() = default;
  // The host of the running app, or nullptr outside one.
  static ModuleHost* CurrentOrNull() { return current_; }

  // Subsystems, by type; the first added that matches. A frame asks for the
  // same few many times over, so each answer is kept until the list changes
  // (it only grows, and is cleared when the app shuts down). Main thread only.
  template <class T>
  T* Get() const {
    const size_t kind = KindIndex<T>();
    if (kind < found_.size() && found_[kind].listSize == subsystems_.size())
      return static_cast<T*>(found_[kind].subsystem);
    T* match = nullptr;
    for (auto& s : subsystems_)
      if ((match = dynamic_cast<T*>(s.get()))) break;
    if (kind >= found_.size()) found_.resize(kind + 1);
    found_[kind] = {match, subsystems_.size()};
    return match;
  }
  template <class T>
  T* Add(std::unique_ptr<T> s) {
    T* raw = s.get();
    subsystems_.push_back(std::move(s));
    return raw;
  }

  virtual World& GetWorld() = 0;
  virtual bool Headless() const = 0;  // no window, no audio device, no vibration
  virtual bool Offline() const = 0;   // launched with the network forced off
  virtual std::filesystem::path ConfigDir() const = 0;
  virtual void Quit(int status = 0) = 0;
  // Sends the app to the background (true) or brings it back (false).
  virtual void SetPaused(bool paused) = 0;

 protected:
  static void SetCurrent(ModuleHost* host) { current_ = host; }
  // Destroys the subsystems in install order. One that asks for another while
  // it goes finds only those still there: the remembered answers are dropped
  // as each goes (its slot is empty before it is destroyed).
  void ClearSubsystems() {
    for (auto& s : subsystems_) {
      found_.clear();
      s.reset();
    }
    found_.clear();
    subsystems_.clear();
  }
  std::vector<std::unique_ptr<Subsystem>> subsystems_;  // install order is run order

 private:
  struct Found {
    void* subsystem = nullptr;  // the T* Get<T> found, or nullptr
    size_t listSize = 0;        // subsystems_.size() when it looked
  };
  // A small number per type asked for, the same in every host.
  static size_t NextKindIndex() {
    static size_t next = 0;
    return next++;
  }
  template <class T>
  static size_t KindIndex() {
    static const size_t index = NextKindIndex();
    return index;
  }

  mutable std::vector<Found> found_;  // by KindIndex
  static inline ModuleHost* current_ = nullptr;
};

}  // namespace rt
