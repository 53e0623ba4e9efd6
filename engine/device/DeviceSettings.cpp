/*
 * Reads the device settings from a JSON file, all or nothing: one bad entry makes Load return the
 * defaults with the reason in `problem`. It does not log, so reporting is left to the caller.
 */
#include "engine/device/DeviceSettings.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/OutsideFile.h"
#include "engine/data/DataFile.h"

namespace rt {

DeviceSettings DeviceSettings::Load(const std::filesystem::path& file, std::string& problem) {
  DeviceSettings settings;
  problem.clear();
  if (OutsideFile::Absent(file)) return settings;
  // The shared reader words a syntax error with its line and column.
  nlohmann::json json;
  if (!DataFile::Read(file.string(), json, problem)) {
    problem += "; using the default settings";
    return settings;
  }
  if (!json.is_object()) {
    problem = fmt::format("{}: not a JSON object; using the default settings", file.string());
    return settings;
  }
  // Values go into this copy, so the early returns below can hand back `settings` with its
  // defaults untouched, even when earlier keys were good.
  DeviceSettings read = settings;
  // The pointers lead into `read`, so a match in this table writes straight to the field. A new
  // string setting needs a row here, or its key is refused as unknown.
  std::pair<const char*, std::string*> keys[] = {{"applicationIdentifier", &read.applicationIdentifier},
                                                 {"storeAppPageBase", &read.storeAppPageBase},
                                                 {"developerPage", &read.developerPage},
                                                 {"privacyPolicyPage", &read.privacyPolicyPage}};
  for (auto& [key, value] : json.items()) {
    if (key == "reduceMotion") {
      if (!value.is_boolean()) {
        problem = fmt::format("{}: 'reduceMotion' must be true or false; using the default settings",
                              file.string());
        return settings;
      }
      read.reduceMotion = value.get<bool>();
      continue;
    }
    auto known =
        std::find_if(std::begin(keys), std::end(keys), [&name = key](auto& k) { return name == k.first; });
    if (known == std::end(keys)) {
      problem = fmt::format("{}: unknown setting '{}'; using the default settings", file.string(), key);
      return settings;
    }
    // The type test comes first because get<std::string>() throws on a value that is not a string.
    if (!value.is_string() || value.get<std::string>().empty()) {
      problem =
          fmt::format("{}: '{}' must be a non-empty string; using the default settings", file.string(), key);
      return settings;
    }
    *known->second = value.get<std::string>();
  }
  // Keys the file leaves out still have their defaults here.
  return read;
}

}  // namespace rt
