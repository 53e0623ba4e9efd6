#pragma once
// ErrorLogGuard: fails the running test at every operational error (rt::Error)
// it did not ask for. A test that means to provoke one holds a WarningCapture
// while it does; errors logged under a capture are its to check. Installed once
// per test process by TestMain.cpp.
namespace rt::test {

class ErrorLogGuard {
 public:
  static void Install();
  // While any capture lives, errors are expected (WarningCapture calls these).
  static void BeginExpected();
  static void EndExpected();
};

}  // namespace rt::test
