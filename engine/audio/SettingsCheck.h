#pragma once
// SettingsCheck: what the readers of the audio data files (sound presets, the
// music score) check alike in a settings object, so that a fault in either file
// is named in the same words: "/sequence/2/wave: expected one of ...".
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/SoundPreset.h"

namespace rt {

// `j` is an object whose every key is one of `known`; else `error` names the
// place (`pointer`, a JSON pointer) and the first key that is not.
bool CheckKeys(const nlohmann::json& j, const std::string& pointer, std::initializer_list<const char*> known,
               std::string& error);
// The optional "wave" of `j` into `out`; a missing one leaves `out` as it is.
bool ReadWave(const nlohmann::json& j, const std::string& pointer, Waveform& out, std::string& error);

}  // namespace rt
