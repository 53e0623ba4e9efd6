// The sanitizer build (./scripts/test --sanitize) must turn a finding into a
// failed test: GCC's undefined-behaviour set leaves float-to-int overflow out,
// and by default it prints and carries on. The sanitizers come together, so
// AddressSanitizer's macro marks that build.
#include <gtest/gtest.h>

namespace {

TEST(SanitizerBuildTest, AFloatToIntOverflowEndsTheProgram) {
#ifdef __SANITIZE_ADDRESS__
  volatile float tooLarge = 1e20f;  // read at run time, not folded by the compiler
  EXPECT_DEATH(
      {
        volatile int truncated = static_cast<int>(tooLarge);
        (void)truncated;
      },
      "outside the range of representable values");
#else
  GTEST_SKIP() << "only the sanitizer build checks this";
#endif
}

}  // namespace
