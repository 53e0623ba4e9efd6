// Test entry point: each test process gets a temporary folder of its own, so
// tests that use fixed scratch names under the temp directory never meet when
// ctest runs them in parallel (or when several checkouts test at once).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "tests/support/ErrorLogGuard.h"

int main(int argc, char** argv) {
  std::string base = (std::filesystem::temp_directory_path() / "skybolt-test-XXXXXX").string();
  std::string dir = mkdtemp(base.data()) ? base : std::string();
  if (!dir.empty()) setenv("TMPDIR", dir.c_str(), 1);
  testing::InitGoogleTest(&argc, argv);
  rt::test::ErrorLogGuard::Install();
  int status = RUN_ALL_TESTS();
  std::error_code ignored;
  if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
  return status;
}
