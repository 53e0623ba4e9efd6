#include "engine/store/StoreSync.h"

#include <emscripten.h>

#include <cstdlib>

// The mount and its copies are made by StoreMount.js (the build's pre-js).
namespace rt::StoreSync {

namespace {

// clang-format off
EM_JS(void, CopyStoreToIndexedDb, (), {
  if (Module.skyboltSyncStore) Module.skyboltSyncStore();
});

// The page may show the player a notice (Module.skyboltNotice); the log has it either way.
EM_JS(char*, TakeStoreRefusal, (), {
  var store = Module.skyboltStore;
  if (!store || !store.refused || store.reported) return 0;
  store.reported = true;
  if (typeof Module.skyboltNotice === "function") {
    try {
      Module.skyboltNotice("Progress cannot be kept in this browser (" + store.refused +
                           "); you can play on, but it is lost when the page is closed.");
    } catch (e) {
    }
  }
  return allocateUTF8(store.refused);
});
// clang-format on

}  // namespace

void AfterWrite() { CopyStoreToIndexedDb(); }

std::string TakeProblem() {
  char* reason = TakeStoreRefusal();
  if (!reason) return {};
  std::string line = std::string("this browser does not keep the progress (") + reason +
                     "); it is kept until the page is closed";
  std::free(reason);
  return line;
}

}  // namespace rt::StoreSync
