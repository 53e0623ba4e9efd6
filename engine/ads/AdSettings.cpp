/*
 * Reads the ad settings from a JSON file and checks them strictly: an unknown name, a wrong kind
 * or a negative time rejects the whole file. Load parses the file and hands the result to
 * ReadSettings, which fills a separate settings object member by member. The helpers return false
 * and leave the reason in `why`, which Load joins to the file name for its caller.
 */
#include "engine/ads/AdSettings.h"

#include <fmt/format.h>

#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/OutsideFile.h"
#include "engine/data/DataFile.h"

namespace rt {

namespace {

using Json = nlohmann::json;

// Reads one optional member of the expected kind; false with `why` when it has another kind.
template <class T>
bool ReadMember(const Json& object, const char* key, T& out, std::string& why) {
  // A missing key leaves `out` alone, so the default already in it stands.
  auto it = object.find(key);
  if (it == object.end()) return true;
  bool ok;
  // bool is tested first because it counts as arithmetic too; in the other order a boolean setting
  // would demand a number.
  if constexpr (std::is_same_v<T, bool>)
    ok = it->is_boolean();
  else if constexpr (std::is_arithmetic_v<T>)
    ok = it->is_number();
  else
    ok = it->is_string();
  if (!ok) {
    why = fmt::format("/{}: expected a {}", key,
                      std::is_same_v<T, bool>   ? "boolean"
                      : std::is_arithmetic_v<T> ? "number"
                                                : "string");
    return false;
  }
  // Any JSON number will do for a numeric setting: 2 is read as 2.0.
  out = it->get<T>();
  return true;
}

// A misspelt setting would otherwise be dropped without a word.
bool OnlyKnownMembers(const Json& object, std::initializer_list<std::string_view> known, std::string& why) {
  for (auto it = object.begin(); it != object.end(); ++it)
    if (std::find(known.begin(), known.end(), it.key()) == known.end()) {
      why = "/" + it.key() + ": unknown setting";
      return false;
    }
  return true;
}

bool ReadSettings(const Json& j, AdSettings& s, std::string& why) {
  if (!j.is_object()) {
    why = "expected an object";
    return false;
  }
  // A new setting has to be named here as well as read below, or files that use it are refused.
  if (!OnlyKnownMembers(j,
                        {"loadLatency", "initLatency", "rewardedWatchTime", "fill", "showFail", "rewardType",
                         "rewardAmount", "testUnitIds"},
                        why))
    return false;
  // The chain stops at the first failure, so `why` tells of that member.
  bool ok =
      ReadMember(j, "loadLatency", s.loadLatency, why) && ReadMember(j, "initLatency", s.initLatency, why) &&
      ReadMember(j, "rewardedWatchTime", s.rewardedWatchTime, why) && ReadMember(j, "fill", s.fill, why) &&
      ReadMember(j, "showFail", s.showFail, why) && ReadMember(j, "rewardType", s.rewardType, why) &&
      ReadMember(j, "rewardAmount", s.rewardAmount, why);
  if (!ok) return false;
  // Zero is allowed and means no wait.
  if (s.loadLatency < 0 || s.initLatency < 0 || s.rewardedWatchTime < 0) {
    why = "latencies and the watch time must not be negative";
    return false;
  }
  auto ids = j.find("testUnitIds");
  if (ids == j.end()) return true;
  if (!ids->is_object()) {
    why = "/testUnitIds: expected an object";
    return false;
  }
  AdTestUnitIds& t = s.testUnitIds;
  if (OnlyKnownMembers(*ids, {"banner", "interstitial", "rewarded", "appOpen"}, why) &&
      ReadMember(*ids, "banner", t.banner, why) && ReadMember(*ids, "interstitial", t.interstitial, why) &&
      ReadMember(*ids, "rewarded", t.rewarded, why) && ReadMember(*ids, "appOpen", t.appOpen, why))
    return true;
  // Puts the parent in front of the helper's path: "/baner: unknown setting" becomes
  // "/testUnitIds/baner: unknown setting".
  why = "/testUnitIds" + why;
  return false;
}

}  // namespace

const std::string& AdTestUnitIds::For(AdFormat format) const {
  switch (format) {
    case AdFormat::Banner:
      return banner;
    case AdFormat::Interstitial:
      return interstitial;
    case AdFormat::Rewarded:
      return rewarded;
    case AdFormat::AppOpen:
      break;
  }
  return appOpen;
}

AdSettings AdSettings::Load(const std::filesystem::path& file, std::string* error) {
  AdSettings defaults;
  // An empty path or an absent file is no fault, so `error` stays untouched.
  if (file.empty() || OutsideFile::Absent(file)) return defaults;
  // The shared reader words a syntax error with its line and column.
  Json j;
  std::string problem;
  if (!DataFile::Read(file.string(), j, problem)) {
    if (error) *error = fmt::format("{}; using the default ad settings", problem);
    return defaults;
  }
  std::string why;
  // Filled apart from `defaults`: when a later member is bad, the values read before it are
  // dropped with this object, and the caller never gets a mixture.
  AdSettings read;
  if (ReadSettings(j, read, why)) return read;
  if (error) *error = fmt::format("{}: {}; using the default ad settings", file.string(), why);
  return defaults;
}

}  // namespace rt
