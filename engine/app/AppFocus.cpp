#include "engine/app/AppFocus.h"

#include <utility>
#include <vector>

namespace rt {

namespace {
struct Entry {
  int id;
  AppFocus::Listener listener;
};
std::vector<Entry>& Listeners() {
  static std::vector<Entry> listeners;
  return listeners;
}
int g_nextId = 1;
}  // namespace

int AppFocus::Add(Listener listener) {
  Listeners().push_back({g_nextId, std::move(listener)});
  return g_nextId++;
}

void AppFocus::Remove(int id) {
  auto& all = Listeners();
  for (auto it = all.begin(); it != all.end(); ++it)
    if (it->id == id) {
      all.erase(it);
      return;
    }
}

void AppFocus::Notify(bool hasPlayer) {
  // A copy: a listener may load a scene whose objects add or remove listeners.
  std::vector<Entry> current = Listeners();
  for (const Entry& e : current) e.listener(hasPlayer);
}

void AppFocus::Clear() { Listeners().clear(); }

}  // namespace rt
