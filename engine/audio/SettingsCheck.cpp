/*
 * Checks a JSON settings object before its values are used: that its keys are all known, and that
 * its wave name, if given, is one of five. Both functions stop at the first fault, put its place
 * and reason in `error` and return false.
 */
#include "engine/audio/SettingsCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace rt {

bool CheckKeys(const nlohmann::json& j, const std::string& pointer, std::initializer_list<const char*> known,
               std::string& error) {
  if (!j.is_object()) {
    error = (pointer.empty() ? "/" : pointer) + ": expected an object";
    return false;
  }
  for (auto& [key, value] : j.items()) {
    (void)value;
    // The init capture gives the lambda its own name for the structured binding; `==` compares
    // text, since one side is a std::string.
    if (std::none_of(known.begin(), known.end(), [&name = key](const char* k) { return name == k; })) {
      error = fmt::format("{}/{}: unknown setting", pointer, key);
      return false;
    }
  }
  return true;
}

bool ReadWave(const nlohmann::json& j, const std::string& pointer, Waveform& out, std::string& error) {
  auto it = j.find("wave");
  if (it == j.end()) return true;
  static constexpr std::pair<const char*, Waveform> kNames[] = {{"square", Waveform::Square},
                                                                {"saw", Waveform::Saw},
                                                                {"sine", Waveform::Sine},
                                                                {"noise", Waveform::Noise},
                                                                {"triangle", Waveform::Triangle}};
  // A value that is not a string gets the same error as an unknown name, and `out` is written only
  // on a match.
  if (it->is_string())
    for (auto& [name, wave] : kNames)
      if (it->get<std::string>() == name) {
        out = wave;
        return true;
      }
  error = pointer + "/wave: expected one of square, saw, sine, triangle, noise";
  return false;
}

}  // namespace rt
