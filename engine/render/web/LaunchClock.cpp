#include "engine/render/LaunchClock.h"

#include <emscripten.h>

namespace rt {

// The page's own clock starts when the browser began to load it, which is the
// player's "launch".
double LaunchClock::MillisecondsSinceLaunch() { return emscripten_get_now(); }

}  // namespace rt
