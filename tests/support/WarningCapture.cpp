/*
 * Hooks an in-memory ring sink into spdlog's default logger for the object's lifetime, so tests
 * can read back messages of warn level or above.
 */
#include "tests/support/WarningCapture.h"

#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include "tests/support/ErrorLogGuard.h"

namespace rt::test {

namespace {
// Once full, the ring drops its oldest line: after 300 warnings Count() gives 256.
constexpr size_t kKept = 256;
}

WarningCapture::WarningCapture() : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(kKept)) {
  sink_->set_level(spdlog::level::warn);
  // The bare message, without the line end, so tests compare whole lines.
  sink_->set_formatter(
      std::make_unique<spdlog::pattern_formatter>("%v", spdlog::pattern_time_type::local, ""));
  spdlog::default_logger()->sinks().push_back(sink_);
  ErrorLogGuard::BeginExpected();
}

// Erases by pointer, so overlapping captures detach just their own sink; the default logger must
// still be the one the constructor used.
WarningCapture::~WarningCapture() {
  ErrorLogGuard::EndExpected();
  auto& sinks = spdlog::default_logger()->sinks();
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
}

int WarningCapture::Count() const { return static_cast<int>(sink_->last_formatted().size()); }

std::vector<std::string> WarningCapture::Lines() const { return sink_->last_formatted(); }

std::string WarningCapture::Last() const {
  // Asks for the newest line only.
  auto lines = sink_->last_formatted(1);
  return lines.empty() ? std::string() : lines.back();
}

}  // namespace rt::test
