/*
 * Holds three audience settings as one comparable value, plus the printable names of the two enums
 * they use.
 */
#pragma once
// The audience settings that every ad request of the run carries.
#include <array>
#include <span>

namespace rt {

enum class MaxAdContentRating { Unspecified, G, PG, T, MA };
// The unnamed parameter only selects the overload. Names follow enumerator order, so index 3 is
// "T"; a new rating needs its name at the same position.
inline std::span<const char* const> EnumNames(MaxAdContentRating) {
  static constexpr std::array<const char*, 5> names{"Unspecified", "G", "PG", "T", "MA"};
  return names;
}

enum class AdTag { Unspecified, False, True };
inline std::span<const char* const> EnumNames(AdTag) {
  static constexpr std::array<const char*, 3> names{"Unspecified", "False", "True"};
  return names;
}

struct RequestConfiguration {
  MaxAdContentRating maxAdContentRating = MaxAdContentRating::Unspecified;
  AdTag tagForChildDirectedTreatment = AdTag::Unspecified;
  AdTag tagForUnderAgeOfConsent = AdTag::Unspecified;
  bool operator==(const RequestConfiguration&) const = default;
};

}  // namespace rt
