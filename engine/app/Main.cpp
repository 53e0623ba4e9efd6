#include "engine/app/Main.h"

#include <fmt/format.h>

#include <csignal>
#include <filesystem>
#include <iostream>
#include <memory>

#include "engine/app/App.h"
#include "engine/app/AssetsLocator.h"
#include "engine/app/CommandLine.h"
#include "engine/app/FolderLock.h"
#include "engine/app/Modules.h"
#include "engine/app/Platform.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideFile.h"
#include "engine/data/TypeRegistry.h"
#include "engine/driver/Driver.h"
#include "engine/driver/ScriptParser.h"

namespace rt {

namespace {

constexpr int kStatusBadInput = 2;
// Far beyond any script a person or a test writes; a bigger one is some other file.
constexpr size_t kMaxScriptBytes = size_t{16} << 20;

struct LoadedScript {
  bool fromStdin = false;
  std::vector<ScriptCommand> commands;
};

// Reads and checks the whole file before the app starts, so a malformed line
// costs no frames. Standard input is read line by line as the script runs.
std::optional<LoadedScript> LoadScript(const std::string& path) {
  LoadedScript script;
  if (path == "-") {
    script.fromStdin = true;
    return script;
  }
  std::string text;
  if (OutsideFile::Result read = OutsideFile::Read(path, kMaxScriptBytes, text); !read.Ok()) {
    // A stream is welcome on standard input; a named one is read whole first.
    const char* hint = read.status == OutsideFile::Status::NotAFile ? " (use --script - for a stream)" : "";
    if (read.status == OutsideFile::Status::Folder)
      std::cerr << fmt::format("{}: is a folder, not a script\n", path);
    else
      std::cerr << fmt::format("{}: cannot read the script: {}{}\n", path, read.reason, hint);
    return std::nullopt;
  }
  if (std::optional<ScriptError> error = ScriptParser::Parse(text, script.commands)) {
    std::cerr << fmt::format("{}:{}: {}\n", path, error->line, error->message);
    return std::nullopt;
  }
  return script;
}

extern "C" void OnStopSignal(int signal) { App::NoteStopSignal(signal); }

// Ctrl+C or a service manager's stop ends the loop at a frame boundary, so the
// store's pending write reaches the disk as it would on a normal quit.
void QuitOnStopSignals() {
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
}

int RunScript(std::unique_ptr<App> app, const std::string& path, LoadedScript script) {
  QuitOnStopSignals();
  auto driver = std::make_shared<Driver>(*app, std::cout, std::cerr, script.fromStdin ? "<stdin>" : path);
  if (!app->Start()) return kStatusBadInput;  // the loader's message is on stderr already
  if (script.fromStdin) return driver->Run(std::cin);
  driver->Begin(std::move(script.commands));
  std::function<bool()> frame = [driver] { return driver->Advance(); };
  std::function<int()> finish = [driver = std::move(driver)] { return driver->Finish(); };
  return Platform::RunDriven(std::move(app), std::move(frame), std::move(finish));
}

int RunLoop(std::unique_ptr<App> app) {
  QuitOnStopSignals();
  int sink = 0;
  if (app->Options().headless) {
    sink = LogSinks::Add([](std::string_view text) { std::cout << Driver::LogLine(text) << '\n'; });
    if (!app->Options().autopilot)
      std::cerr << "skybolt: headless without --script or --autopilot: no window, the game's log as JSON "
                   "lines on standard output until stopped (Ctrl+C); for tools that drive it (see --help)\n";
  } else {
    // A player's terminal shows only warnings and errors; the game's own lines
    // go to the log file (and the terminal too with --verbose).
    LogSinks::debugToFile = true;
    LogSinks::echoToStderr = app->Options().verbose;
  }
  // A broken scene's message is on stderr already (App logs it as an error).
  if (!app->Start()) return kStatusBadInput;
  return Platform::RunMainLoop(std::move(app), [sink](App& ended, int status) {
    if (!ended.FatalError().empty()) status = kStatusBadInput;
    if (sink) LogSinks::Remove(sink);
    std::cout.flush();
    return status;
  });
}

// The folder a player would recognise: the one named with --data-dir, else the one holding the lock.
std::string DataFolderName(const AppOptions& options) {
  return options.dataDir.empty() ? App::StateDirFor(options).string() : options.dataDir.string();
}

int Launch(int argc, char** argv, const std::function<void()>& registerGameTypes) {
  CommandLineResult flags =
      CommandLine::Parse(argc, argv, std::cout, std::cerr, AssetsLocator::RunningExecutable());
  if (flags.exitNow) return flags.exitStatus;

  RegisterEngineTypes();
  if (registerGameTypes) registerGameTypes();

  std::optional<LoadedScript> script;
  if (!flags.script.empty()) {
    script = LoadScript(flags.script);
    if (!script) return kStatusBadInput;
  }
  // The operational log also goes to the state folder, for players' bug reports;
  // attached first so that what the App finds while starting is in it too.
  std::filesystem::path stateDir = App::StateDirFor(flags.options);
  std::error_code ignored;
  std::filesystem::create_directories(stateDir, ignored);
  FolderLock lock;
  std::string problem;
  switch (lock.Take(stateDir, problem)) {
    case FolderLock::Result::Taken:
      break;
    case FolderLock::Result::InUse:
      std::cerr << fmt::format("{}: the game's data folder {}\n", DataFolderName(flags.options), problem);
      return kStatusBadInput;
    case FolderLock::Result::Unavailable:
      std::cerr << problem << "\n";
      break;
  }
  LogSinks::AddOperationalFile((stateDir / "skybolt.log").string());
  Platform::AdjustOptions(flags.options);
  auto app = std::make_unique<App>(flags.options);
  return script ? RunScript(std::move(app), flags.script, std::move(*script)) : RunLoop(std::move(app));
}

}  // namespace

int RunMain(int argc, char** argv, const std::function<void()>& registerGameTypes) {
  // The last guard: whatever escapes the game still ends with a message and
  // status 2, and the App's destructor still flushes the store.
  try {
    return Launch(argc, argv, registerGameTypes);
  } catch (const std::exception& e) {
    std::cerr << "skybolt: stopped by an exception: " << e.what() << "\n";
    return kStatusBadInput;
  }
}

}  // namespace rt
