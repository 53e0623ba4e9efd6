#include "engine/core/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <cstdio>
#include <map>

namespace rt {

namespace {
struct SinkState {
  std::map<int, LogSinks::Sink> sinks;
  int nextId = 1;
  int errors = 0;
  std::string lastError;
  // The game's debug lines in the operational log file (windowed play), beside
  // the warnings, but never on the terminal unless asked for.
  std::shared_ptr<spdlog::logger> debugFile;
};
SinkState& State() {
  static SinkState state;
  return state;
}
}  // namespace

bool LogHeard() {
  return !State().sinks.empty() || LogSinks::echoToStderr || (LogSinks::debugToFile && State().debugFile);
}

void Log(std::string_view line) {
  if (!State().sinks.empty()) {
    // Copy: a sink may add or remove sinks while we deliver.
    auto sinks = State().sinks;
    for (auto& [id, sink] : sinks) sink(line);
  }
  if (LogSinks::echoToStderr) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  if (LogSinks::debugToFile && State().debugFile) State().debugFile->debug("{}", line);
}

namespace {
// The operational log goes to standard error, leaving standard output to the
// driver's JSON lines. Installed at program start so every later sink (tests
// capturing warnings, the state-folder file) attaches to the same logger.
const bool kStderrLoggerInstalled = [] {
  spdlog::set_default_logger(spdlog::stderr_logger_mt("rt"));
  return true;
}();
spdlog::logger& OpLog() { return *spdlog::default_logger_raw(); }
}  // namespace

void Warn(std::string_view line) { OpLog().warn("{}", line); }

void Error(std::string_view line) {
  ++State().errors;
  State().lastError = std::string(line);
  OpLog().error("{}", line);
}

int LogSinks::Add(Sink sink) {
  int id = State().nextId++;
  State().sinks[id] = std::move(sink);
  return id;
}
void LogSinks::Remove(int id) { State().sinks.erase(id); }
void LogSinks::Reset() {
  State().sinks.clear();
  State().errors = 0;
  State().lastError.clear();
}
bool LogSinks::AddOperationalFile(const std::string& file) {
  try {
    constexpr size_t kMaxBytes = 1 << 20;
    auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(file, kMaxBytes, 3);
    OpLog().sinks().push_back(sink);
    State().debugFile = std::make_shared<spdlog::logger>("game", std::move(sink));
    State().debugFile->set_level(spdlog::level::debug);
    return true;
  } catch (const spdlog::spdlog_ex& e) {
    Warn("cannot write the log file {}: {}", file, e.what());
    return false;
  }
}

int LogSinks::ErrorCount() { return State().errors; }
const std::string& LogSinks::LastError() { return State().lastError; }

}  // namespace rt
