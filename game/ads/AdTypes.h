#pragma once
// Registers the ad classes (AdManager, GoogleAdMobController) with the type
// registry, so scene data and the driver can name them. Once per process.
namespace skybolt {

void RegisterAdTypes();

}  // namespace skybolt
