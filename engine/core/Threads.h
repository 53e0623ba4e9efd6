#pragma once
// Whether this build may start threads of its own. On the desktop the store's
// writer and the audio opener each get one; the browser build has none (threads
// there need SharedArrayBuffer, which a page served without special headers does
// not get), so both do their work on the main loop instead.
namespace rt {

bool ThreadsAvailable();

}  // namespace rt
