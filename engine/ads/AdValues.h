#pragma once
// Plain values that travel between the game and the ad network: requests,
// errors, rewards, paid values, formats and app states.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace rt {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };
inline std::span<const char* const> EnumNames(AdFormat) {
  static constexpr std::array<const char*, 4> names{"banner", "interstitial", "rewarded", "appopen"};
  return names;
}

// The app's state as the network reports it; the numbers are part of the contract.
enum class AppState { Background = 0, Foreground = 1 };
inline std::span<const char* const> EnumNames(AppState) {
  static constexpr std::array<const char*, 2> names{"Background", "Foreground"};
  return names;
}
inline const char* AppStateName(AppState state) { return EnumNames(state)[static_cast<size_t>(state)]; }

enum class ScreenOrientation { Portrait, Landscape };

// One ad request. Every load takes a fresh one.
struct AdRequest {
  std::vector<std::string> keywords;
  AdRequest& AddKeyword(std::string keyword) {
    keywords.push_back(std::move(keyword));
    return *this;
  }
};

// Why a load or a show did not happen.
struct AdError {
  std::string message;
  const std::string& GetMessage() const { return message; }
};
using LoadAdError = AdError;

// What a rewarded ad grants.
struct Reward {
  std::string type;
  double amount = 0;
};

// What an impression earned; house ads earn nothing, but the event still comes.
struct AdValue {
  int64_t value = 0;  // micros of the currency
  std::string currencyCode;
};

// Handed to the initialisation callback; the network has one adapter, its own.
struct InitializationStatus {
  bool ready = true;
};

}  // namespace rt
