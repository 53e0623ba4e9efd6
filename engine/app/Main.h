#pragma once
// The program's entry: parses the flags, registers the engine's and the game's
// types, builds and starts the App, then runs the script (--script) or the main
// loop. Exit status: the app's own (0 normally), 1 for a failed script check,
// 2 for bad flags, an unreadable or malformed script, or broken scene data.
#include <functional>

namespace rt {

int RunMain(int argc, char** argv, const std::function<void()>& registerGameTypes);

}  // namespace rt
