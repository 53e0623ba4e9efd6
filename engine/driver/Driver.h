#pragma once
// The automation driver: runs a script against a started App, one command a
// line, and reports on standard output as JSON lines:
//   {"log": TEXT, "frame": N, "time": T}   every debug-log line, as it happens
//   {"print": EXPR, "value": V}           for `print`
//   {"end": true, "frames": N, "time": T} when the script has run through
// Exit status: 0 when the script ran through (or quit), 1 when an `expect` or
// `until` failed, 2 for a malformed line or a command that could not run. A
// failure is one message on the error stream naming the script and the line.
// State is read only through public interfaces: Reflect fields, World,
// SceneManager and the KeyValueStore.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/driver/DriverExtensions.h"
#include "engine/driver/ScriptParser.h"

namespace rt {

class Driver final : public DriverContext {
 public:
  // Build it after the App and before App::Start, so log lines of the first
  // scene's Awake are reported too. `scriptName` prefixes failure messages.
  Driver(App& app, std::ostream& out, std::ostream& err, std::string scriptName);
  ~Driver() override;
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // Runs a parsed script; returns the exit status.
  int Run(const std::vector<ScriptCommand>& script);
  // Reads, checks and runs one line at a time (standard input, interactive use).
  int Run(std::istream& in);

  // The same run a frame at a time, for a platform that shows each frame when
  // it can (a page's animation frames): Begin, then Advance once a frame until
  // it says the script is over, then Finish for the exit status. Advance runs
  // the lines that take no frame, then the one frame the script asks for next.
  void Begin(std::vector<ScriptCommand> script);
  bool Advance();
  int Finish();
  // Ends at once with a status (a script that could not be read or parsed).
  int Abort(int status, int line, const std::string& message);

  // One debug-log line as the driver prints it (also used headless without a script).
  static std::string LogLine(std::string_view text);

  App& app() override { return app_; }
  void RunFrames(int count) override;
  void Then(const std::function<void()>& next) override;
  void Fail(int status, std::string message) override;
  int Line() const override { return line_; }

 private:
  void Start();
  const ScriptCommand* NextLine();
  bool FrameDue();
  bool UntilNeedsFrame();
  void Execute(const ScriptCommand& command);
  void Dispatch(const ScriptCommand& command);
  int FramesFor(double seconds) const;
  void Wait(double seconds);
  void Until(const ScriptCommand& command);
  void Expect(const ScriptCommand& command);
  void Print(const ScriptCommand& command);
  void Call(const ScriptCommand& command);
  void Set(const ScriptCommand& command);
  void Store(const ScriptCommand& command);
  void Load(const ScriptCommand& command);
  void StepFrame();
  bool Stopped() const { return failed_ || ended_; }
  void Emit(const nlohmann::ordered_json& line);

  App& app_;
  std::ostream& out_;
  std::ostream& err_;
  std::string scriptName_;
  int line_ = 0;
  int status_ = 0;
  bool failed_ = false;
  bool ended_ = false;  // quit, or the app itself asked to quit
  int logSink_ = 0;

  // Where the lines come from: a parsed script (the caller's or our own copy)
  // or a stream read as it runs.
  const std::vector<ScriptCommand>* script_ = nullptr;
  std::vector<ScriptCommand> ownScript_;
  size_t next_ = 0;
  std::istream* in_ = nullptr;
  int inLine_ = 0;
  std::optional<ScriptCommand> streamed_;
  bool over_ = false;  // no lines left
  // What the running line still needs before the next one starts: its frames,
  // then the step a command asked for after them; or an `until` that is looked
  // at before each of its frames.
  int framesOwed_ = 0;
  std::function<void()> then_;
  const ScriptCommand* until_ = nullptr;
  int untilFramesLeft_ = 0;
};

}  // namespace rt
