#pragma once
// App: the main loop and owner of one run of the runtime. Building an App resets
// every registered static and the clock, as a fresh launch would; tests build one
// per test.
//
// One frame:
//  1. input and app-state events      6. tweens
//  2. pending Starts                  7. LateUpdate
//  3. physics steps and contacts      8. deferred destruction
//  4. Update                          9. a requested scene load
//  5. timed calls, then routines     10. render
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/ModuleHost.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Subsystem.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"

namespace rt {

class HandleTable;
class KeyValueStore;

struct AppOptions {
  bool headless = true;
  int fps = 60;
  std::optional<uint64_t> seed;     // time-based when unset
  std::filesystem::path dataDir;    // empty: XDG folders
  std::filesystem::path assetsDir;  // empty: <source>/assets
  bool offline = false;
  bool fullscreen = false;
  bool reduceMotion = false;                   // --reduce-motion; the setting can also turn it on
  bool autopilot = false;                      // --autopilot: the game's built-in pilot flies the runs
  bool verbose = false;                        // --verbose: the game's debug lines on the terminal too
  int startScene = 0;                          // build index loaded at start; -1 for none
  ScreenFit screenFit = ScreenFit::Letterbox;  // --screen-fit: how a screen of another shape is filled
  int screenWidth = 0, screenHeight = 0;       // --screen: headless screen / first window size; 0: default
  EdgeInsets safeArea;                         // --safe-area: insets in screen pixels (a phone's notch)
};

class App : public ModuleHost {
 public:
  explicit App(AppOptions options = {});
  ~App() override;
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  static App& Current() { return *current_; }
  static App* CurrentOrNull() { return current_; }

  // Loads the start scene. Returns false (with the reason logged) if its data is broken.
  bool Start();
  // Runs one frame of `realSeconds` (headless: 1/fps).
  void Step();
  void Step(float realSeconds);
  // Runs until Quit (windowed or headless without a script).
  int Run();
  void Quit(int status = 0) override {
    quitRequested_ = true;
    exitStatus_ = status;
  }
  bool QuitRequested() const { return quitRequested_; }
  int ExitStatus() const { return exitStatus_; }
  // A fatal data error seen during the frame (scene load): the message, or "".
  const std::string& FatalError() const { return fatalError_; }

  const AppOptions& Options() const { return options_; }
  World& GetWorld() override { return *world_; }
  bool Headless() const override { return options_.headless; }
  bool Offline() const override { return options_.offline; }
  SceneManager& Scenes() { return *scenes_; }
  KeyValueStore& Store() { return *store_; }
  std::filesystem::path AssetsDir() const;
  std::filesystem::path DataDir() const;             // stored progress
  std::filesystem::path ConfigDir() const override;  // settings
  std::filesystem::path StateDir() const;            // operational log
  // Where an App with these options keeps its log (known before it is built).
  static std::filesystem::path StateDirFor(const AppOptions& options);

  // Called by the platform when the app goes to the background or returns.
  void SetPaused(bool paused) override;
  bool IsPaused() const { return paused_; }
  // Called by the platform when the window gains or loses the keyboard focus.
  void SetFocused(bool focused);
  // Focused and in the foreground: the player is looking (see AppFocus.h).
  bool HasPlayer() const { return focused_ && !paused_; }
  // SIGINT or SIGTERM as caught by the program's handler (0: none). Run ends at
  // the next frame boundary on one, so the store's last save reaches the disk.
  static int StopSignal() { return stopSignal_; }
  static void NoteStopSignal(int signal) { stopSignal_ = signal; }  // async-signal-safe
  // Hooks run after each frame (the driver uses it to watch the world).
  void SetFrameHook(std::function<void()> hook) { frameHook_ = std::move(hook); }

 private:
  // Installs this app's handle table, world, scenes and store as the current ones.
  void MakeCurrent();
  void RunPhase(Phase phase);
  void InstallModules();
  void OpenWindow();
  void BuildSceneList();
  AppOptions options_;
  std::unique_ptr<HandleTable> handles_;
  std::unique_ptr<World> world_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<KeyValueStore> store_;
  std::function<void()> frameHook_;
  std::string fatalError_;
  bool quitRequested_ = false;
  bool paused_ = false;
  bool focused_ = true;
  int exitStatus_ = 0;
  static inline volatile std::sig_atomic_t stopSignal_ = 0;
  static inline App* current_ = nullptr;
  static inline std::vector<App*> live_;  // construction order
};

}  // namespace rt
