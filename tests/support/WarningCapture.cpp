#include "tests/support/WarningCapture.h"

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace rt::test {

namespace {
constexpr size_t kKept = 256;
}

WarningCapture::WarningCapture() : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(kKept)) {
  sink_->set_level(spdlog::level::warn);
  sink_->set_pattern("%v");
  spdlog::default_logger()->sinks().push_back(sink_);
}

WarningCapture::~WarningCapture() {
  auto& sinks = spdlog::default_logger()->sinks();
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
}

int WarningCapture::Count() const { return static_cast<int>(sink_->last_formatted().size()); }

std::string WarningCapture::Last() const {
  auto lines = sink_->last_formatted(1);
  return lines.empty() ? std::string() : lines.back();
}

}  // namespace rt::test
