#pragma once
// Commands and expressions that engine modules add to the automation driver
// (`tap`, `screenshot`, `network on`, `ads reward`, `text NAME`, ...). The driver
// owns parsing, frames and output; a module only says what its words do.
// Registered once per process from the module's Register*Module().
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class App;

class DriverContext {
 public:
  virtual ~DriverContext() = default;
  virtual App& app() = 0;
  // Runs frames as the script's `frames N` would (e.g. between press and
  // release). A driver may run them only once the command has returned (one a
  // page's frame): what must follow them goes to Then.
  virtual void RunFrames(int count) = 0;
  // Runs `next` once the frames asked for so far have run.
  virtual void Then(const std::function<void()>& next) { next(); }
  // Ends the script: status 1 for a failed check, 2 for a command that could not run.
  virtual void Fail(int status, std::string message) = 0;
  virtual int Line() const = 0;  // script line being run
};

// args excludes the command word: "tap Pause" -> {"Pause"}.
using DriverCommand = std::function<void(DriverContext&, const std::vector<std::string>& args)>;
// Returns the value to print or compare; null for an absent object.
using DriverExpression = std::function<nlohmann::json(DriverContext&, const std::vector<std::string>& args)>;

class DriverExtensions {
 public:
  static void AddCommand(const std::string& word, DriverCommand command);
  static void AddExpression(const std::string& word, DriverExpression expression);
  static const DriverCommand* FindCommand(std::string_view word);
  static const DriverExpression* FindExpression(std::string_view word);
};

}  // namespace rt
