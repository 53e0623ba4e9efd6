// The store's folder in the browser build: an IndexedDB-backed mount at
// $XDG_DATA_HOME/skybolt, filled from IndexedDB before main() runs and copied
// back after every save (engine/store/web/StoreSync.cpp), when the page is
// hidden and when it is closed. A browser that refuses IndexedDB (private
// mode, a full quota) leaves the folder in memory; the refusal is noted once
// for the game to report, and play goes on.
Module["preRun"] = [].concat(Module["preRun"] || []);
Module["preRun"].push(function () {
  var home = "/persistent";
  var folder = home + "/skybolt";
  var store = (Module.skyboltStore = { folder: folder, mounted: false, busy: false, again: false,
                                       refused: "", reported: false, durable: 0 });
  ENV["XDG_DATA_HOME"] = home;
  FS.mkdirTree(folder);
  var refuse = function (err) {
    if (store.refused) return;
    store.refused = String((err && (err.message || err.name)) || err || "unknown error");
  };
  if (typeof indexedDB === "undefined") {
    refuse("this browser has no IndexedDB");
    return;
  }
  try {
    FS.mount(IDBFS, {}, folder);
  } catch (err) {
    refuse(err);
    return;
  }
  addRunDependency("skybolt-store");
  FS.syncfs(true, function (err) {
    if (err) refuse(err);
    else store.mounted = true;
    removeRunDependency("skybolt-store");
  });
  // One copy at a time; a save during a copy is copied right after it.
  Module.skyboltSyncStore = function () {
    if (!store.mounted) return;
    if (store.busy) {
      store.again = true;
      return;
    }
    store.busy = true;
    FS.syncfs(false, function (err) {
      store.busy = false;
      if (err) refuse(err);
      else store.durable++;
      if (store.again) {
        store.again = false;
        Module.skyboltSyncStore();
      }
    });
  };
  if (typeof document !== "undefined") {
    document.addEventListener("visibilitychange", function () {
      if (document.visibilityState === "hidden") Module.skyboltSyncStore();
    });
  }
  if (typeof window !== "undefined") {
    window.addEventListener("pagehide", function () { Module.skyboltSyncStore(); });
  }
});
