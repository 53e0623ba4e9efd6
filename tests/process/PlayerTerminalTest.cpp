// What a player's terminal shows: no display gives one clear line and status
// 2; a windowed game keeps its own debug lines in the log file (the terminal
// gets them with --verbose); a bare headless run says what it is for.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, so a missing log shows up as a failed search
// in the test, not as an exception.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A status of -1 means no exit code: the spawn failed or a signal ended the process. Real exit
// codes are 0 to 255, so the two never clash.
struct Outcome {
  int status = -1;
  std::string out, err;
};

// Runs the game with only `env` as its environment; stops it with SIGTERM
// after `stopAfter` unless it ends first.
Outcome Launch(const std::vector<std::string>& flags, std::vector<std::string> env, const fs::path& dir,
               std::chrono::milliseconds stopAfter) {
  fs::create_directories(dir);
  std::vector<std::string> args = {SKYBOLT_GAME_BINARY, "--data-dir", (dir / "data").string()};
  args.insert(args.end(), flags.begin(), flags.end());
  env.push_back("HOME=" + dir.string());
  env.push_back("SKYBOLT_ASSETS=" + (fs::path(SKYBOLT_SOURCE_DIR) / "assets").string());
  // These pointers lead into the strings of `args` and `env`, so both vectors must be complete by
  // now: a later push_back could move the strings and leave the pointers dangling.
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  for (auto& e : env) envp.push_back(e.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  const fs::path out = dir / "out.txt", err = dir / "err.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Output goes to files, not pipes, so the game cannot block on a full pipe while the loop below
  // only polls for its end.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  Outcome run;
  if (spawned != 0) return run;
  const auto deadline = std::chrono::steady_clock::now() + stopAfter;
  int raw = 0;
  bool ended = false;
  while (!ended && std::chrono::steady_clock::now() < deadline) {
    ended = ::waitpid(pid, &raw, WNOHANG) == pid;
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The blocking wait reaps the child and makes sure it has finished writing before its output is
  // read.
  if (!ended) {
    ::kill(pid, SIGTERM);
    ::waitpid(pid, &raw, 0);
  }
  // A game that handles SIGTERM and exits by itself gives 128 + 15 = 143; one that the signal
  // kills outright gives -1. The tests expecting 143 thus prove a handled stop.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = ReadAll(out);
  run.err = ReadAll(err);
  return run;
}

// The process id keeps test processes running side by side apart. The folder is only cleared here;
// Launch creates it.
fs::path Scratch(const std::string& name) {
  fs::path dir = fs::temp_directory_path() / ("skybolt-terminal-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  return dir;
}

TEST(PlayerTerminal, WithoutADisplayOneClearLineAndStatus2) {
  const fs::path dir = Scratch("nodisplay");
  // With no variables passed, a display set for the test runner cannot reach the game. The 20
  // seconds are only an upper bound.
  const Outcome run = Launch({}, {}, dir, std::chrono::seconds(20));
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("no display found"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << "one line and nothing else:\n" << run.err;
  fs::remove_all(dir);
}

TEST(PlayerTerminal, AWindowedGameKeepsItsDebugLinesInTheLogFileUnlessVerbose) {
  for (const bool verbose : {false, true}) {
    const fs::path dir = Scratch(verbose ? "verbose" : "quiet");
    std::vector<std::string> flags = {"--autopilot"};
    if (verbose) flags.push_back("--verbose");
    const Outcome run = Launch(flags, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"}, dir,
                               std::chrono::milliseconds(1500));
    EXPECT_EQ(run.status, 128 + SIGTERM) << run.err;
    EXPECT_EQ(run.out, "") << "nothing on standard output";
    const std::string debugLine = "Pref one time only";  // the splash's first line
    // Comparing with `verbose` checks both directions: the line must be absent when quiet and
    // present when verbose.
    EXPECT_EQ(run.err.find(debugLine) != std::string::npos, verbose) << run.err;
    EXPECT_NE(ReadAll(dir / "data/state/skybolt.log").find("[debug] " + debugLine), std::string::npos);
    fs::remove_all(dir);
  }
}

TEST(PlayerTerminal, ABareHeadlessRunSaysWhatItIsForAndPrintsItsLogAsJson) {
  const fs::path dir = Scratch("bare");
  // Without a script the run has no end of its own here, so the stop signal has to end it.
  const Outcome run = Launch({"--headless", "--seed", "1"}, {}, dir, std::chrono::milliseconds(800));
  EXPECT_EQ(run.status, 128 + SIGTERM);
  EXPECT_NE(run.err.find("for tools that drive it"), std::string::npos) << run.err;
  // The searched text stops before the closing brace, so more fields may follow the message.
  EXPECT_NE(run.out.find(R"({"log":"Pref one time only")"), std::string::npos) << run.out;
  fs::remove_all(dir);
}

}  // namespace
