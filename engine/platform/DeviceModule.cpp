/*
 * Connects Device to the scripting driver and to the App: one command overrides the network state,
 * two expressions report vibrations and opened URLs as JSON, and installation gives the App a
 * Device of its own.
 */
#include <memory>

#include "engine/platform/App.h"
#include "engine/platform/Device.h"
#include "engine/platform/DriverExtensions.h"
#include "engine/platform/Modules.h"

namespace rt {

void RegisterDeviceModule() {
  // Makes repeated calls harmless: the words are added once per process. The handlers use static
  // Device members and capture no App.
  static bool registered = false;
  if (registered) return;
  registered = true;
  DriverExtensions::AddCommand("network", [](DriverContext& ctx, const std::vector<std::string>& args) {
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

void InstallDeviceModule(App& app) { app.Add(std::make_unique<Device>(app)); }

}  // namespace rt
