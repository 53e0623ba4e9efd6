#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

TEST(OperationalLog, WarningsReachTheLogFileAndABadPathOnlyWarns) {
  auto file = std::filesystem::temp_directory_path() / "skybolt.log";
  ASSERT_TRUE(rt::LogSinks::AddOperationalFile(file.string()));
  rt::Warn("the store file was kept aside");
  rt::Error("a data file is broken");
  spdlog::default_logger()->flush();
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("[warning] the store file was kept aside"), std::string::npos);
  EXPECT_NE(text.str().find("[error] a data file is broken"), std::string::npos);

  EXPECT_FALSE(rt::LogSinks::AddOperationalFile("/proc/no-such-folder/skybolt.log"));
}
