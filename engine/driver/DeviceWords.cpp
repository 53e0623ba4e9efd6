/*
 * Gives scripts control of the network state and a view of what the game asked of the device:
 * `network` sets an override, while `vibrations` and `urls` read Device's records.
 */
#include <string>
#include <vector>

#include "engine/device/Device.h"
#include "engine/driver/DriverExtensions.h"
#include "engine/driver/ModuleWords.h"

namespace rt {

void AddDeviceWords() {
  DriverExtensions::AddCommand("network", [](DriverContext& ctx, const std::vector<std::string>& args) {
    // Both words force a state; neither hands reachability back to the host's interfaces.
    if (args.size() == 1 && args[0] == "on")
      Device::SetNetworkOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    else if (args.size() == 1 && args[0] == "off")
      Device::SetNetworkOverride(NetworkReachability::NotReachable);
    else
      ctx.Fail(2, "network: expected `network on` or `network off`");
  });
  DriverExtensions::AddExpression("vibrations", [](DriverContext&, const std::vector<std::string>&) {
    return nlohmann::json(Device::VibrationCount());
  });
  DriverExtensions::AddExpression("urls", [](DriverContext&, const std::vector<std::string>&) {
    return nlohmann::json(Device::OpenedURLs());
  });
}

}  // namespace rt
