#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/render/LaunchClock.h"

namespace {

// The figure behind the driver's `startup`: positive, plausible for a test
// process, and moving on with the clock.
TEST(LaunchClock, CountsFromTheLaunchOfThisProcess) {
  const double first = rt::LaunchClock::MillisecondsSinceLaunch();
  EXPECT_GT(first, 0);
  EXPECT_LT(first, 10 * 60 * 1000.0);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_GE(rt::LaunchClock::MillisecondsSinceLaunch() - first, 20);
}

}  // namespace
