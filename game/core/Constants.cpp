/*
 * Fetches the store links from the device layer, caching only the rate-us one until ResetStatics.
 */
#include "game/core/Constants.h"

#include "engine/device/Device.h"

namespace skybolt {

const std::string& Constants::RATE_US_URL() {
  // The separate flag lets an empty address count as fetched.
  if (!rateUsUrlReady_) {
    rateUsUrl_ = rt::Device::StoreAppPage();
    rateUsUrlReady_ = true;
  }
  return rateUsUrl_;
}

const std::string& Constants::MORE_GAME_URL() { return rt::Device::DeveloperPage(); }

void Constants::ResetStatics() {
  rateUsUrl_.clear();
  rateUsUrlReady_ = false;
}

}  // namespace skybolt
