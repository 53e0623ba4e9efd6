#include "engine/audio/AudioLibraryErrors.h"

#include <dlfcn.h>

namespace rt {

namespace {

// ALSA's handler type (alsa/error.h), declared here so the build needs no ALSA headers.
extern "C" {
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt,
                                  ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler handler);
static void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
}

}  // namespace

void SilenceAudioLibraryErrors() {
  static const bool done = [] {
    // SDL loads the same library at run time; the handler is process-wide, and the
    // handle is kept so the library (and the handler) stay in place.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return true;
    if (auto set = reinterpret_cast<AlsaSetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
      set(IgnoreAlsaError);
    return true;
  }();
  (void)done;
}

}  // namespace rt
