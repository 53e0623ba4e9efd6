#pragma once
// A fresh App with the real ad network, stepped by seconds of unscaled time.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/ads/AdNetwork.h"
#include "engine/app/App.h"
#include "engine/device/Device.h"
#include "tests/support/TestApp.h"

namespace adstest {

inline std::filesystem::path TestDir() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : name)
    if (c == '/') c = '_';
  return std::filesystem::temp_directory_path() / "skybolt-ads-tests" / name;
}

inline rt::AppOptions TestOptions(bool offline = false) {
  rt::AppOptions o = skytest::BareAppOptions();
  o.offline = offline;
  o.dataDir = TestDir();
  return o;
}

// Tests must not depend on the host's network: reachable unless a test says otherwise.
inline void ForceReachable() {
  rt::Device::SetNetworkOverride(rt::NetworkReachability::ReachableViaLocalAreaNetwork);
}

inline int Frames(double seconds) { return static_cast<int>(std::lround(seconds * 60)); }

inline void RunFrames(rt::App& app, int frames) {
  for (int i = 0; i < frames; ++i) app.Step();
}

inline void RunSeconds(rt::App& app, double seconds) { RunFrames(app, Frames(seconds)); }

}  // namespace adstest
