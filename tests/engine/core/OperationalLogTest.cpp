/*
 * Checks the path of a message from Warn or Error to the log file, and the rule that an error
 * nobody captured fails the running test. A WarningCapture in scope lifts that rule.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "tests/support/WarningCapture.h"

TEST(OperationalLog, WarningsReachTheLogFileAndABadPathOnlyWarns) {
  auto file = std::filesystem::temp_directory_path() / "skybolt.log";
  ASSERT_TRUE(rt::LogSinks::AddOperationalFile(file.string()));
  // Without this capture, the Error below would itself fail the test.
  rt::test::WarningCapture expected;
  rt::Warn("the store file was kept aside");
  rt::Error("a data file is broken");
  // The file is read while its sink is still open, so buffered lines must be written out first.
  spdlog::default_logger()->flush();
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("[warning] the store file was kept aside"), std::string::npos);
  EXPECT_NE(text.str().find("[error] a data file is broken"), std::string::npos);

  EXPECT_FALSE(rt::LogSinks::AddOperationalFile("/proc/no-such-folder/skybolt.log"));
}

// Tests fail at an operational error they did not capture; warnings and captured errors pass.
TEST(OperationalLog, AnUncapturedErrorFailsTheTest) {
  // The macro swallows the one failure it expects, so this test still passes.
  EXPECT_NONFATAL_FAILURE(rt::Error("the store is corrupt"),
                          "unexpected operational error: the store is corrupt");
  rt::Warn("a warning is no failure");
  rt::test::WarningCapture expected;
  rt::Error("a provoked error");
  EXPECT_EQ(expected.Last(), "a provoked error");
}
