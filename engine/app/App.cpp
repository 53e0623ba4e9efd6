#include "engine/app/App.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/app/AppFocus.h"
#include "engine/app/HeapPolicy.h"
#include "engine/app/Modules.h"
#include "engine/app/TemplateWarmup.h"
#include "engine/app/Window.h"
#include "engine/core/AssetsFolder.h"
#include "engine/core/ClassLookup.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/data/TypeRegistry.h"
#include "engine/device/Device.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UiSystem.h"

namespace rt {

namespace {
std::filesystem::path XdgDir(const char* variable, const char* fallbackUnderHome) {
  if (const char* v = std::getenv(variable); v && *v) return std::filesystem::path(v) / "skybolt";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home ? home : ".") / fallbackUnderHome / "skybolt";
}

uint64_t TimeSeed() {
  return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}
}  // namespace

App::App(AppOptions options) : options_(std::move(options)) {
  ApplyHeapPolicy();
  current_ = this;
  SetCurrent(this);
  live_.push_back(this);
  handles_ = std::make_unique<HandleTable>();
  HandleTable::Install(handles_.get());
  // A new App is a fresh launch: clock, debug-log listeners and every static.
  Time::Reset();
  LogSinks::Reset();
  RegisterEngineTypes();
  ClassLookup::Install(&TypeRegistry::Lookup());
  Statics::ResetAll();
  AppFocus::Clear();
  Random::InitState(options_.seed ? *options_.seed : TimeSeed());
  Screen::SetFit(options_.screenFit);
  Screen::SetTargetSize(options_.screenWidth, options_.screenHeight);
  Screen::SetSafeAreaInsets(options_.safeArea.top, options_.safeArea.right, options_.safeArea.bottom,
                            options_.safeArea.left);
  if (options_.fps <= 0) options_.fps = 60;
  AssetsFolder::Set(AssetsDir());

  world_ = std::make_unique<World>();
  scenes_ = std::make_unique<SceneManager>();
  scenes_->SetLoader([](const SceneInfo& scene, std::string& error) { return LoadSceneFile(scene, error); });
  // The note of what a quit could not save goes to another folder: the data folder may be full.
  store_ = std::make_unique<KeyValueStore>(DataDir() / "progress.json", StateDir() / "unsaved-progress.json");
  KeyValueStore::SetCurrent(store_.get());
  InstallModules();
}

void App::InstallModules() {
  rt::InstallModules(*this);
  if (options_.reduceMotion) Device::ForceReduceMotion(true);
  if (auto* ui = Get<UiSystem>()) ui->Transitions().SetMotionAllowed([] { return !Device::ReduceMotion(); });
  if (!options_.headless) OpenWindow();
}

void App::OpenWindow() {
  WindowOptions options;
  options.fullscreen = options_.fullscreen;
  if (options_.screenWidth > 0 && options_.screenHeight > 0) {
    options.width = options_.screenWidth;
    options.height = options_.screenHeight;
    options.sizeGiven = true;
  }
  options.stateFile = ConfigDir() / "window.json";
  std::string error;
  std::unique_ptr<Window> window = Window::Open(*this, options, error);
  if (!window) {
    Error("{}", error);
    Quit(2);
    return;
  }
  // The window runs no phase of its own: input pumps its events, rendering presents to it.
  if (auto* render = Get<RenderSystem>()) render->SetWindowTarget(Add(std::move(window)));
}

App::~App() {
  // Another App may have been built since (a test replacing its fixture's app)
  // or before (a test building one inside a fixture): tear down as the current
  // app, so hooks see our world, then hand back to the other one.
  App* other = current_ == this ? nullptr : current_;
  MakeCurrent();
  world_->DestroyAll();  // hooks still see every subsystem
  ClearSubsystems();
  world_.reset();
  scenes_.reset();
  if (KeyValueStore::Current() == store_.get()) KeyValueStore::SetCurrent(nullptr);
  store_.reset();  // flushes pending saves
  HandleTable::Install(nullptr);
  handles_.reset();
  current_ = nullptr;
  SetCurrent(nullptr);
  std::erase(live_, this);
  if (!other && !live_.empty()) other = live_.back();
  if (other)
    other->MakeCurrent();
  else
    AssetsFolder::Reset();
}

void App::MakeCurrent() {
  current_ = this;
  SetCurrent(this);
  AssetsFolder::Set(AssetsDir());
  HandleTable::Install(handles_.get());
  world_->MakeCurrent();
  scenes_->MakeCurrent();
  KeyValueStore::SetCurrent(store_.get());
}

std::filesystem::path App::AssetsDir() const {
  return options_.assetsDir.empty() ? AssetsFolder::Default() : options_.assetsDir;
}

std::filesystem::path App::DataDir() const {
  return options_.dataDir.empty() ? XdgDir("XDG_DATA_HOME", ".local/share") : options_.dataDir / "data";
}
std::filesystem::path App::ConfigDir() const {
  return options_.dataDir.empty() ? XdgDir("XDG_CONFIG_HOME", ".config") : options_.dataDir / "config";
}
std::filesystem::path App::StateDir() const { return StateDirFor(options_); }
std::filesystem::path App::StateDirFor(const AppOptions& options) {
  return options.dataDir.empty() ? XdgDir("XDG_STATE_HOME", ".local/state") : options.dataDir / "state";
}

void App::BuildSceneList() {
  std::string error;
  auto scenes = DiscoverScenes(AssetsDir() / "scenes", error);
  if (!error.empty()) {
    fatalError_ = error;
    return;
  }
  scenes_->SetBuildList(std::move(scenes));
}

bool App::Start() {
  BuildSceneList();
  if (fatalError_.empty() && options_.startScene >= 0) {
    std::string error;
    const SceneInfo* scene = scenes_->Lookup(options_.startScene);
    SceneInfo empty{"", options_.startScene, ""};
    // No scene files at all is an empty game; scenes without the asked-for one is a mistake.
    if (!scene && !scenes_->BuildList().empty())
      fatalError_ = fmt::format("{}: no scene with build index {}", (AssetsDir() / "scenes").string(),
                                options_.startScene);
    else if (!scenes_->LoadNow(scene ? *scene : empty, error))
      fatalError_ = error;
  }
  if (!fatalError_.empty()) {
    Error("{}", fatalError_);
    Quit(2);
    return false;
  }
  for (auto& s : subsystems_) s->OnSceneLoaded();
  if (Get<Window>())
    Add(std::make_unique<TemplateWarmup>(TemplateWarmup::FindTemplates(TemplateLibrary::Root())));
  return true;
}

void App::RunPhase(Phase phase) {
  for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->Run(phase);
}

void App::SetPaused(bool paused) {
  if (paused_ == paused) return;
  const bool hadPlayer = HasPlayer();
  paused_ = paused;
  for (auto& s : subsystems_) s->OnAppPaused(paused);
  if (HasPlayer() != hadPlayer) AppFocus::Notify(HasPlayer());
}

void App::SetFocused(bool focused) {
  if (focused_ == focused) return;
  const bool hadPlayer = HasPlayer();
  focused_ = focused;
  if (HasPlayer() != hadPlayer) AppFocus::Notify(HasPlayer());
}

void App::Step() { Step(1.0f / static_cast<float>(options_.fps)); }

void App::Step(float realSeconds) {
  if (paused_) {
    // In the background no frame runs; only the platform's events are read so
    // that restoring the window can bring the app back.
    RunPhase(Phase::Input);
    return;
  }
  Time::BeginFrame(realSeconds);
  scenes_->AdvanceAsync();
  RunPhase(Phase::Input);
  world_->RunPendingStarts();
  RunPhase(Phase::Physics);
  world_->RunUpdates();
  world_->RunTimedCalls();
  world_->RunRoutines();
  RunPhase(Phase::Animate);
  world_->RunLateUpdates();
  world_->RunDeferredDestruction();
  if (scenes_->SwitchDue()) {
    std::string error;
    if (!scenes_->ApplyPendingLoad(error)) {
      fatalError_ = error;
      Error("{}", error);
      Quit(2);
    } else {
      // Even when the new scene already asked for another: it runs a frame first.
      for (auto& s : subsystems_) s->OnSceneLoaded();
    }
  }
  RunPhase(Phase::Render);
  RunPhase(Phase::FrameEnd);
  store_->RetryIfFailing(Time::unscaledTime);
  if (frameHook_) frameHook_();
}

int App::Run() {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (!quitRequested_) {
    if (stopSignal_ != 0) {
      Quit(128 + stopSignal_);
      break;
    }
    if (options_.headless) {
      Step();
      continue;
    }
    auto now = Clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    if (paused_) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Step(dt);
  }
  return exitStatus_;
}

}  // namespace rt
