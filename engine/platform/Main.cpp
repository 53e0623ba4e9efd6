/*
 * Program entry shared by the scripted and the free-running mode. Flags are parsed first, then
 * types are registered, then any script is loaded, and only then is the App built. With a script,
 * a Driver runs the commands; without one, the App runs its own loop. Bad input and fatal errors
 * end with status 2.
 */
#include "engine/platform/Main.h"

#include <fmt/format.h>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/App.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Driver.h"
#include "engine/platform/ScriptParser.h"

namespace rt {

namespace {

constexpr int kStatusBadInput = 2;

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
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  if (in) text << in.rdbuf();
  // An empty file passes: copying nothing sets the fail bit on text, not on in, so it is parsed as
  // an empty script.
  if (!in || in.bad()) {
    std::cerr << fmt::format("{}: cannot read the script\n", path);
    return std::nullopt;
  }
  if (std::optional<ScriptError> error = ScriptParser::Parse(text.str(), script.commands)) {
    std::cerr << fmt::format("{}:{}: {}\n", path, error->line, error->message);
    return std::nullopt;
  }
  return script;
}

int RunScript(App& app, const std::string& path, const LoadedScript& script) {
  // Created before Start so that a failed start can be reported through the driver's Abort.
  Driver driver(app, std::cout, std::cerr, script.fromStdin ? "<stdin>" : path);
  if (!app.Start()) return driver.Abort(kStatusBadInput, 0, app.FatalError());
  return script.fromStdin ? driver.Run(std::cin) : driver.Run(script.commands);
}

int RunLoop(App& app) {
  int sink = 0;
  // Logging is set up before Start so that start-up messages are caught too. A sink of 0 means
  // none was added and nothing has to be removed later.
  if (app.Options().headless) sink = LogSinks::Add([](std::string_view text) { std::cout << Driver::LogLine(text) << '\n'; });
  else LogSinks::echoToStderr = true;
  if (!app.Start()) {
    std::cerr << "skybolt: " << app.FatalError() << "\n";
    return kStatusBadInput;
  }
  int status = app.Run();
  // A fatal error during the run overrides whatever status Run returned.
  if (!app.FatalError().empty()) {
    std::cerr << "skybolt: " << app.FatalError() << "\n";
    status = kStatusBadInput;
  }
  if (sink) LogSinks::Remove(sink);
  // Log lines end in a plain newline without flushing, so the remainder is pushed out here.
  std::cout.flush();
  return status;
}

}  // namespace

int RunMain(int argc, char** argv, std::function<void()> registerGameTypes) {
  CommandLineResult flags = CommandLine::Parse(argc, argv, std::cout, std::cerr);
  if (flags.exitNow) return flags.exitStatus;

  RegisterEngineTypes();
  // The callback may be empty; when given, it runs after the engine's own types are registered.
  if (registerGameTypes) registerGameTypes();

  std::optional<LoadedScript> script;
  if (!flags.script.empty()) {
    script = LoadScript(flags.script);
    if (!script) return kStatusBadInput;
  }
  App app(flags.options);
  return script ? RunScript(app, flags.script, *script) : RunLoop(app);
}

}  // namespace rt
