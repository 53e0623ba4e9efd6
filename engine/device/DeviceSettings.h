#pragma once
// DeviceSettings: the app's package identifier and the links it opens, read from
// settings.json in the config folder. Every key is optional; a file that is
// missing keeps the defaults silently, a broken one keeps them with one warning
// naming the file and the reason.
//
//   { "applicationIdentifier": "com.skybolt.game",
//     "storeAppPageBase": "https://...?id=", "developerPage": "https://...",
//     "privacyPolicyPage": "https://...", "reduceMotion": true }
#include <filesystem>
#include <string>

namespace rt {

struct DeviceSettings {
  std::string applicationIdentifier = "com.skybolt.game";
  // The store's app-details page; the identifier is appended to it.
  std::string storeAppPageBase = "https://store.skybolt.example/apps/details?id=";
  std::string developerPage = "https://store.skybolt.example/apps/developer?id=Skybolt+Studio";
  std::string privacyPolicyPage = "https://skybolt.example/privacy-policy";
  // No camera shake or screen-filling flashes, for players who get sick from them.
  bool reduceMotion = false;

  std::string StoreAppPage() const { return storeAppPageBase + applicationIdentifier; }

  // Returns the settings of `file`; `problem` is empty, or why the defaults (all or some) were kept.
  static DeviceSettings Load(const std::filesystem::path& file, std::string& problem);
};

}  // namespace rt
