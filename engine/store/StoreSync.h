#pragma once
// StoreSync: what a store file needs, once StoreFile::Replace has written it, to
// count as kept. On the desktop nothing: the rename and the fsyncs did it. In the
// browser the data folder is a mount backed by IndexedDB: it is copied there
// after every write and again when the page is hidden or closed, and a save is
// durable once that copy is made. A browser that refuses to keep it (private
// mode, a full quota) is reported once; the game plays on from memory.
#include <string>

namespace rt::StoreSync {

// After a successful write of a store file, on the thread that wrote it.
void AfterWrite();
// A refusal not reported yet (one line naming the reason), else "". Main loop.
std::string TakeProblem();

}  // namespace rt::StoreSync
