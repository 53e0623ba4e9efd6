#include "engine/ads/AdsModule.h"

#include <memory>

#include "engine/ads/AdNetwork.h"
#include "engine/core/Log.h"
#include "engine/core/ModuleHost.h"
#include "engine/device/Device.h"

namespace rt {

void RegisterAdsModule() {}

void InstallAdsModule(ModuleHost& host) {
  std::string error;
  AdSettings settings = AdSettings::Load(host.ConfigDir() / AdSettings::kFileName, &error);
  if (!error.empty()) Error(error);
  AdNetwork* network = host.Add(std::make_unique<AdNetwork>(std::move(settings)));
  // --offline and the driver's `network off` reach the ads through the device.
  network->SetReachability([] { return Device::Reachability() != NetworkReachability::NotReachable; });
}

}  // namespace rt
