/*
 * Plays a script against an App by alternating between two sources of work: frames the running
 * line still needs, and the next line. Lines come from a parsed vector or from a stream read as it
 * goes, and Advance is the one loop that consumes them, stepping at most one frame per call.
 * Commands do not step the app themselves; they leave a frame count, a follow-up step or an until
 * condition in the driver, and FrameDue works these off before another line starts. Evaluation,
 * lookup and execution all report through Fail, which stops the loop by setting a flag, so code
 * that calls it must still return by itself.
 */
#include "engine/driver/Driver.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <exception>
#include <istream>
#include <ostream>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/driver/DriverLookup.h"
#include "engine/store/KeyValueStore.h"

namespace rt {

namespace {

using Json = nlohmann::json;

// Game values are floats; print them as the float they are (0.1, not
// 0.10000000149011612), so output reads like the data that made it.
Json Tidy(const Json& value) {
  if (value.is_number_float()) {
    double d = value.get<double>();
    // Doubles beyond the float range (about 3.4e38) cannot go through the cast below; the limit of
    // 1e30 stays well inside it.
    if (!std::isfinite(d) || std::fabs(d) > 1e30) return value;
    return Json(std::stod(fmt::format("{}", static_cast<float>(d))));
  }
  if (value.is_array() || value.is_object()) {
    Json copy = value;
    for (auto& element : copy) element = Tidy(element);
    return copy;
  }
  return value;
}

// A name or log text that is not valid UTF-8 must not end the run.
// Output lines keep their keys in the documented order ({"log", "frame", "time"}).
using OutputLine = nlohmann::ordered_json;
// An indent of -1 keeps each value on one line, which output of one JSON object a line depends on.
// The library's default error handler would throw on bad UTF-8; this one substitutes a replacement
// character.
std::string Dump(const OutputLine& line) { return line.dump(-1, ' ', false, Json::error_handler_t::replace); }
// Copies in iteration order, which for a plain Json object is sorted by key. Only the outer keys
// that the driver writes itself have a chosen order.
OutputLine Ordered(const Json& value) {
  if (value.is_object()) {
    OutputLine out = OutputLine::object();
    for (auto& [k, v] : value.items()) out[k] = Ordered(v);
    return out;
  }
  if (value.is_array()) {
    OutputLine out = OutputLine::array();
    for (auto& v : value) out.push_back(Ordered(v));
    return out;
  }
  return OutputLine(value);
}

// The args are the object, Class.member and an optional argument, so a size of 3 means one was
// given. The error must be empty on entry, because the end of the function takes any text in it as
// a refusal.
std::optional<OperationArg> MakeArg(const Operation& op, const std::vector<std::string>& args,
                                    std::string& error) {
  OperationArg arg;
  bool given = args.size() == 3;
  switch (op.signature) {
    case Operation::Signature::Void:
    case Operation::Signature::Routine:
      if (given) error = op.name + " takes no argument";
      break;
    case Operation::Signature::Int: {
      // The range is checked as long long before get<int> narrows the value, so 3000000000 is
      // refused rather than changed into another number.
      std::optional<Json> v = given ? ScriptParser::ParseValue(args[2]) : std::nullopt;
      bool fits =
          v && v->is_number_integer() && v->get<long long>() >= INT32_MIN && v->get<long long>() <= INT32_MAX;
      if (!fits)
        error = op.name + " takes an integer argument";
      else {
        arg.kind = OperationArg::Kind::Int;
        arg.intValue = v->get<int>();
      }
      break;
    }
    case Operation::Signature::IntOrString:
      if (!given) {
        error = op.name + " takes an integer or a text argument";
      } else if (std::optional<Json> v = ScriptParser::ParseValue(args[2]);
                 v && v->is_number_integer() && v->get<long long>() >= INT32_MIN &&
                 v->get<long long>() <= INT32_MAX) {
        arg.kind = OperationArg::Kind::Int;
        arg.intValue = v->get<int>();
      } else {
        arg.kind = OperationArg::Kind::String;
        arg.stringValue = args[2];
      }
      break;
    case Operation::Signature::String:
      if (!given)
        error = op.name + " takes a text argument";
      else {
        arg.kind = OperationArg::Kind::String;
        arg.stringValue = args[2];
      }
      break;
  }
  if (!error.empty()) return std::nullopt;
  return arg;
}

}  // namespace

Driver::Driver(App& app, std::ostream& out, std::ostream& err, std::string scriptName)
    : app_(app), out_(out), err_(err), scriptName_(std::move(scriptName)) {
  // The sink captures this and writes at once, so log lines fall between the driver's own output
  // lines in the order they happen.
  logSink_ = LogSinks::Add([this](std::string_view text) { out_ << LogLine(text) << '\n'; });
}

std::string Driver::LogLine(std::string_view text) {
  return Dump(
      OutputLine{{"log", std::string(text)}, {"frame", Time::frameCount}, {"time", Tidy(Time::time)}});
}

// Without the removal, a later log line would call into a destroyed driver.
Driver::~Driver() { LogSinks::Remove(logSink_); }

int Driver::Run(const std::vector<ScriptCommand>& script) {
  Start();
  // Set after Start, which clears it. Only the pointer is kept, so the vector must live until
  // Finish returns.
  script_ = &script;
  while (Advance()) {
  }
  return Finish();
}

int Driver::Run(std::istream& in) {
  Start();
  in_ = &in;
  while (Advance()) {
  }
  return Finish();
}

void Driver::Begin(std::vector<ScriptCommand> script) {
  Start();
  // The driver takes ownership because the script has to survive between separate Advance calls,
  // and until_ may point into it.
  ownScript_ = std::move(script);
  script_ = &ownScript_;
}

// Resets the line source and the pending work, but not failed_, ended_ or status_: a driver that
// has already stopped runs no further lines.
void Driver::Start() {
  script_ = nullptr;
  next_ = 0;
  in_ = nullptr;
  inLine_ = 0;
  over_ = false;
  framesOwed_ = 0;
  then_ = nullptr;
  until_ = nullptr;
}

// Returns true only when a frame was stepped and the script can go on. For a print followed by
// frames 2, the first call prints and steps one frame, the second steps the other, and the third
// finds no line and returns false.
bool Driver::Advance() {
  bool stepped = false;
  // Game and module code may throw; the script then fails on this line
  // instead of the whole program ending without a word.
  try {
    while (!Stopped() && !stepped) {
      if (FrameDue()) {
        StepFrame();
        stepped = true;
      } else if (const ScriptCommand* command = NextLine()) {
        Execute(*command);
      } else {
        over_ = true;
        break;
      }
    }
  } catch (const std::exception& e) {
    // line_ still holds the last line started, so the message points there even when the exception
    // came from a frame that line asked for.
    Fail(2, fmt::format("stopped by an exception: {}", e.what()));
  }
  out_.flush();
  return stepped && !Stopped();
}

// The next line once the running one is done; null at the end or at a line
// that does not parse (which fails the script).
const ScriptCommand* Driver::NextLine() {
  if (over_) return nullptr;
  if (script_) return next_ < script_->size() ? &(*script_)[next_++] : nullptr;
  if (!in_) return nullptr;
  std::string text, error;
  while (std::getline(*in_, text)) {
    ++inLine_;
    // Overwriting streamed_ is possible only because the previous line is finished by now; until_
    // may have pointed at it while its frames ran.
    streamed_ = ScriptParser::ParseLine(text, inLine_, error);
    if (streamed_) return &*streamed_;
    // No command and no error means there is nothing to run on this line, and the loop reads on.
    if (!error.empty()) {
      // Execute has not seen this line, so its number is set here; otherwise the failure would
      // name the line before it.
      line_ = inLine_;
      Fail(2, error);
      return nullptr;
    }
  }
  return nullptr;
}

int Driver::Abort(int status, int line, const std::string& message) {
  line_ = line;
  Fail(status, message);
  return Finish();
}

void Driver::Fail(int status, std::string message) {
  if (failed_) return;  // the first failure is the one that matters
  failed_ = true;
  status_ = status;
  if (line_ > 0)
    err_ << fmt::format("{}:{}: {}\n", scriptName_, line_, message);
  else
    err_ << fmt::format("{}: {}\n", scriptName_, message);
  err_.flush();
}

void Driver::RunFrames(int count) {
  // Requests add up and stop at INT32_MAX: with 2 frames owed, a request for INT32_MAX gives
  // INT32_MAX instead of overflowing. Zero and negative counts are ignored.
  if (count > 0) framesOwed_ = count > INT32_MAX - framesOwed_ ? INT32_MAX : framesOwed_ + count;
}

// There is one slot, so a second call before the first step has run replaces it.
void Driver::Then(const std::function<void()>& next) { then_ = next; }

// Whether the running line needs a frame now: the frames it asked for, then the
// step it asked for after them (which may ask for more), or an `until` that
// does not hold yet.
bool Driver::FrameDue() {
  while (!Stopped()) {
    if (framesOwed_ > 0) {
      --framesOwed_;
      return true;
    }
    if (then_) {
      // The step is moved out and the slot cleared before the call, because the step may itself
      // call Then; clearing afterwards would lose the new step.
      std::function<void()> next = std::move(then_);
      then_ = nullptr;
      next();
      continue;
    }
    return until_ && UntilNeedsFrame();
  }
  return false;
}

void Driver::StepFrame() {
  app_.Step();
  // A signal gives 128 plus its number, as shells report it: 15 becomes 143. A fatal error is
  // checked before a quit request, so an app that has both counts as failed.
  if (App::StopSignal() != 0)
    Fail(128 + App::StopSignal(), fmt::format("stopped by signal {}", static_cast<int>(App::StopSignal())));
  else if (!app_.FatalError().empty())
    Fail(2, "stopped: " + app_.FatalError());
  else if (app_.QuitRequested()) {
    ended_ = true;
    status_ = app_.ExitStatus();
  }
}

int Driver::Finish() {
  // Whoever reads the end line may kill the game at once: every save is on disk first.
  if (KeyValueStore* store = KeyValueStore::Current()) store->Flush();
  // A failed run has no end line; one that quit still has.
  if (!failed_) Emit(OutputLine{{"end", true}, {"frames", Time::frameCount}, {"time", Tidy(Time::time)}});
  out_.flush();
  return status_;
}

void Driver::Emit(const nlohmann::ordered_json& line) { out_ << Dump(line) << '\n'; }

void Driver::Execute(const ScriptCommand& command) {
  line_ = command.line;
  Dispatch(command);
}

void Driver::Dispatch(const ScriptCommand& command) {
  switch (command.kind) {
    case CommandKind::Wait:
      Wait(command.seconds);
      break;
    case CommandKind::Frames:
      RunFrames(command.frames);
      break;
    case CommandKind::Until:
      Until(command);
      break;
    case CommandKind::Expect:
      Expect(command);
      break;
    case CommandKind::Print:
      Print(command);
      break;
    case CommandKind::Call:
      Call(command);
      break;
    case CommandKind::Set:
      Set(command);
      break;
    case CommandKind::Store:
      Store(command);
      break;
    case CommandKind::Load:
      Load(command);
      break;
    case CommandKind::Quit:
      ended_ = true;
      status_ = 0;
      break;
    case CommandKind::Extension:
      // The extension sees the driver as its DriverContext. Frames it asks for run after it
      // returns, so work that must follow them belongs in Then.
      if (const DriverCommand* extension = DriverExtensions::FindCommand(command.word))
        (*extension)(*this, command.args);
      else
        Fail(2, fmt::format("the command '{}' is not available in this build", command.word));
      break;
  }
}

int Driver::FramesFor(double seconds) const {
  // Every driven frame is 1/fps of unscaled time, also while the app sits in
  // the background and its frames do not run; a small slack absorbs rounding.
  // Scripts are limited to far fewer seconds than an int of frames holds; the
  // clamp keeps a caller outside them from overflowing.
  double frames = std::ceil(seconds * app_.Options().fps - 1e-6);
  // Written as a negation so that NaN also ends up as 0 frames.
  if (!(frames > 0)) return 0;
  return frames >= INT32_MAX ? INT32_MAX : static_cast<int>(frames);
}

void Driver::Wait(double seconds) { RunFrames(FramesFor(seconds)); }

void Driver::Until(const ScriptCommand& command) {
  // Nothing is evaluated here; FrameDue makes the first check before any frame, so a condition
  // that already holds costs none.
  until_ = &command;
  untilFramesLeft_ = FramesFor(command.seconds);
}

bool Driver::UntilNeedsFrame() {
  const ScriptCommand& command = *until_;
  Json value = command.expression.Evaluate(*this);
  if (Stopped() || Comparison::Holds(value, command.op, command.value)) {
    until_ = nullptr;
    return false;
  }
  // The count drops after the test, so the condition gets one last look after the final frame:
  // 0.05 s at 60 fps allows 3 frames and 4 checks.
  if (untilFramesLeft_-- <= 0) {
    until_ = nullptr;
    Fail(1, fmt::format("until failed: {} {} {} did not hold within {} s; {} is {}", command.expression.text,
                        Comparison::OpText(command.op), command.value.dump(), command.seconds,
                        command.expression.text, Tidy(value).dump()));
    return false;
  }
  return true;
}

void Driver::Expect(const ScriptCommand& command) {
  Json value = command.expression.Evaluate(*this);
  // Evaluating may itself fail the script, and then the value means nothing and must not be
  // compared.
  if (Stopped() || Comparison::Holds(value, command.op, command.value)) return;
  Fail(1, fmt::format("expect failed: {} {} {}; {} is {}", command.expression.text,
                      Comparison::OpText(command.op), command.value.dump(), command.expression.text,
                      Tidy(value).dump()));
}

void Driver::Print(const ScriptCommand& command) {
  Json value = command.expression.Evaluate(*this);
  if (!Stopped()) Emit(OutputLine{{"print", command.expression.text}, {"value", Ordered(Tidy(value))}});
}

void Driver::Call(const ScriptCommand& command) {
  const std::string& name = command.args[0];
  // Requires args[1] to have the Class.member form, since the optional is dereferenced without a
  // test.
  MemberName member = *DriverLookup::SplitMember(command.args[1]);
  GameObject* object = DriverLookup::Object(name);
  if (!object) return Fail(2, fmt::format("no object named {}", name));
  const TypeInfo* type = TypeRegistry::Find(member.className);
  if (!type) return Fail(2, fmt::format("unknown class {}", member.className));
  // The cast gives null both for a missing component and for one that is not a Behaviour, so one
  // message covers both.
  auto* behaviour = dynamic_cast<Behaviour*>(DriverLookup::ComponentOf(*object, *type));
  if (!behaviour) return Fail(2, fmt::format("{} has no {} behaviour", name, member.className));
  const Operation* op = FindOperation(*behaviour, member.member);
  if (!op) return Fail(2, fmt::format("{} has no operation {}", member.className, member.member));
  std::string error;
  std::optional<OperationArg> arg = MakeArg(*op, command.args, error);
  if (!arg) return Fail(2, fmt::format("{}.{}: {}", member.className, member.member, error));
  op->invoke(*behaviour, *arg);
}

void Driver::Set(const ScriptCommand& command) {
  MemberName member = *DriverLookup::SplitMember(command.args.back());
  GameObject* object = nullptr;
  // Two args name an object and a member; with one, the member alone decides the target: a static
  // field first, then the first active component of the class.
  if (command.args.size() == 2) {
    object = DriverLookup::Object(command.args[0]);
    if (!object) return Fail(2, fmt::format("no object named {}", command.args[0]));
  }
  const TypeInfo* type = TypeRegistry::Find(member.className);
  if (!type) return Fail(2, fmt::format("unknown class {}", member.className));
  std::string error;
  if (object) {
    Component* component = DriverLookup::ComponentOf(*object, *type);
    if (!component) return Fail(2, fmt::format("{} has no {} component", object->name(), member.className));
    error = WriteField(*component, member.member, command.value);
  } else if (ReadStaticField(*type, member.member)) {
    error = WriteStaticField(*type, member.member, command.value);
  } else if (Component* component = DriverLookup::FirstActiveComponent(*type)) {
    error = WriteField(*component, member.member, command.value);
  } else {
    return Fail(2, fmt::format("no active {} component", member.className));
  }
  if (!error.empty()) Fail(2, error);
}

void Driver::Store(const ScriptCommand& command) {
  KeyValueStore* store = KeyValueStore::Current();
  if (!store) return Fail(2, "the store is not available");
  const std::string& sub = command.args[0];
  if (sub == "set")
    store->SetInt(command.args[1], ScriptParser::ParseValue(command.args[2])->get<int>());
  else if (sub == "delete")
    store->DeleteKey(command.args[1]);
  else
    store->Save();
}

// As the game's own scene change: requested now, switched at the end of the one
// frame run here, so the next line already sees the new scene.
void Driver::Load(const ScriptCommand& command) {
  // An integer is a build index and anything else is read as a name; a value of another JSON type
  // throws, which Advance turns into a failure. Looking the scene up first makes an unknown one
  // fail on this line, before any load is requested.
  const Json& target = command.value;
  const SceneInfo* scene = target.is_number_integer() ? app_.Scenes().Lookup(target.get<int>())
                                                      : app_.Scenes().Lookup(target.get<std::string>());
  if (!scene) {
    return Fail(2, target.is_number_integer()
                       ? fmt::format("load: no scene with build index {}", target.get<int>())
                       : fmt::format("load: no scene named {}", target.dump()));
  }
  SceneManager::LoadScene(scene->buildIndex);
  RunFrames(1);
}

}  // namespace rt
