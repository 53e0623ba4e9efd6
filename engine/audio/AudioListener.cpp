/*
 * Exposes the class-wide pause flag to data under its name.
 */
#include "engine/audio/AudioListener.h"

#include "engine/data/Fields.h"

namespace rt {

void AudioListener::ReflectStatics(Fields& fields) { fields.Field("pause", pause); }

}  // namespace rt
