#pragma once
// The game binary as a player or a CI job starts it: headless, seeded, with its
// own data folder, its output kept in files. A run that outlives its limit is
// killed and counted as a hang.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace process {

namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// How a finished run ended, as a shell would tell it.
struct Ending {
  bool exited = false;
  int status = -1;  // the exit status, when it exited
  int signal = 0;   // the signal that ended it, otherwise
  bool hung = false;

  std::string Describe() const {
    if (hung) return "hung";
    if (exited) return "exit status " + std::to_string(status);
    return "killed by signal " + std::to_string(signal);
  }
};

class GameProcess {
 public:
  // Starts `--headless --seed 1 --data-dir DATA extra...`; standard output and
  // error go to out.jsonl and err.txt in `outputDir`.
  GameProcess(const fs::path& dataDir, const std::vector<std::string>& extra, const fs::path& outputDir,
              int seed = 1)
      : outFile_(outputDir / "out.jsonl"), errFile_(outputDir / "err.txt") {
    fs::create_directories(outputDir);
    std::vector<std::string> args = {SKYBOLT_GAME_BINARY,  "--headless", "--seed",
                                     std::to_string(seed), "--data-dir", dataDir.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    if (::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~GameProcess() {
    if (pid_ > 0 && !ended_) Kill();
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  bool Started() const { return pid_ > 0; }

  // Waits for the end, killing the game once `limit` has passed.
  Ending Wait(std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!ended_ && std::chrono::steady_clock::now() < deadline) {
      if (Reap(WNOHANG)) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!ended_) {
      Kill();
      ending_.hung = true;
    }
    return ending_;
  }

  // A hard stop, as a phone's task killer or a pulled plug gives it.
  Ending Kill() {
    if (!ended_) {
      ::kill(pid_, SIGKILL);
      Reap(0);
    }
    return ending_;
  }

  bool Running() { return !ended_ && !Reap(WNOHANG); }
  void Signal(int signal) const {
    if (!ended_) ::kill(pid_, signal);
  }

  std::string Out() const { return ReadFile(outFile_); }
  std::string Err() const { return ReadFile(errFile_); }

 private:
  bool Reap(int flags) {
    int raw = 0;
    if (::waitpid(pid_, &raw, flags) != pid_) return false;
    ended_ = true;
    ending_.exited = WIFEXITED(raw);
    if (ending_.exited) ending_.status = WEXITSTATUS(raw);
    if (WIFSIGNALED(raw)) ending_.signal = WTERMSIG(raw);
    return true;
  }

  fs::path outFile_;
  fs::path errFile_;
  pid_t pid_ = -1;
  bool ended_ = false;
  Ending ending_;
};

// Runs the game to its end: the usual case of a test.
inline Ending RunGame(const fs::path& dataDir, const std::vector<std::string>& extra,
                      const fs::path& outputDir, std::string* out = nullptr, std::string* err = nullptr) {
  GameProcess game(dataDir, extra, outputDir);
  if (!game.Started()) return {};
  Ending ending = game.Wait();
  if (out) *out = game.Out();
  if (err) *err = game.Err();
  return ending;
}

// A folder of this test process, removed at its end.
class Scratch {
 public:
  explicit Scratch(const std::string& name)
      : dir_(fs::temp_directory_path() / ("skybolt-" + name + "-" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  const fs::path& Dir() const { return dir_; }

 private:
  fs::path dir_;
};

}  // namespace process
