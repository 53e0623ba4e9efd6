#include "engine/audio/AudioLibraryErrors.h"

namespace rt {

// Web Audio prints nothing of its own.
void SilenceAudioLibraryErrors() {}

}  // namespace rt
