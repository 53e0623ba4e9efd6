#include "engine/device/DeviceModule.h"

#include <memory>

#include "engine/core/ModuleHost.h"
#include "engine/device/Device.h"

namespace rt {

// The device has no component types; its driver words live with the driver.
void RegisterDeviceModule() {}

void InstallDeviceModule(ModuleHost& host) { host.Add(std::make_unique<Device>(host)); }

}  // namespace rt
