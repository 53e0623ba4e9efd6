/*
 * Hooks a sink into spdlog's default logger that turns an error-level or worse message into a
 * failure of the running test, unless the shared count is above zero.
 */
#include "tests/support/ErrorLogGuard.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

namespace rt::test {

namespace {

// A count, not a flag, so captures can overlap: two begins and one end leave 1, still expected.
std::atomic<int> expected{0};

class GuardSink : public spdlog::sinks::base_sink<std::mutex> {
 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    if (msg.level < spdlog::level::err || expected.load() > 0) return;
    // Outside a test (start-up, global teardown) nothing can fail.
    if (!testing::UnitTest::GetInstance()->current_test_info()) return;
    ADD_FAILURE() << "unexpected operational error: " << std::string(msg.payload.data(), msg.payload.size())
                  << "\n(hold a rt::test::WarningCapture where the test means to provoke it)";
  }
  void flush_() override {}
};

}  // namespace

void ErrorLogGuard::Install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  // spdlog does not lock this list, so add the sink before other threads log.
  spdlog::default_logger()->sinks().push_back(std::make_shared<GuardSink>());
}

void ErrorLogGuard::BeginExpected() { ++expected; }
void ErrorLogGuard::EndExpected() { --expected; }

}  // namespace rt::test
