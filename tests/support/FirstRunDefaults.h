#pragma once
// The stored progress of a fresh install once the splash has run: every key the
// first start writes, with its value.
#include <map>
#include <string>

namespace skytest {

inline const std::map<std::string, int>& FirstRunDefaults() {
  static const std::map<std::string, int> defaults = {
      {"oneTimeOnly", 1},      {"jetPlayerPref1", 1},  {"jetPlayerPref2", 0},       {"jetPlayerPref3", 0},
      {"jetPlayerPref4", 0},   {"jetPlayerPref5", 0},  {"jetPlayerPref6", 0},       {"jetPlayerPref7", 0},
      {"jetPlayerPref8", 0},   {"jetPlayerPref9", 0},  {"PrivacyPolicyOneTime", 0}, {"rocketPowerUp", 0},
      {"audioOnOff", 0},       {"vibrationOnOff", 0},  {"totalcoins", 0},           {"highDistance", 0},
      {"mainmenututorial", 0}, {"gameplaytutorial", 0}};
  return defaults;
}

}  // namespace skytest
