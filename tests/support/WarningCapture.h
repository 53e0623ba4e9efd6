#pragma once
// WarningCapture: counts the operational warnings and errors (rt::Warn, rt::Error)
// written while it lives, for tests that check "one warning, never a failure".
// Errors written while one lives are expected: they do not fail the test (see
// ErrorLogGuard.h).
#include <spdlog/sinks/ringbuffer_sink.h>

#include <memory>
#include <string>
#include <vector>

namespace rt::test {

class WarningCapture {
 public:
  WarningCapture();
  ~WarningCapture();
  WarningCapture(const WarningCapture&) = delete;
  WarningCapture& operator=(const WarningCapture&) = delete;

  int Count() const;
  std::string Last() const;  // "" when none
  std::vector<std::string> Lines() const;

 private:
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
};

}  // namespace rt::test
