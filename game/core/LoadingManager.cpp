#include "game/core/LoadingManager.h"

#include <algorithm>

#include "engine/data/Fields.h"
#include "engine/ui/Image.h"

namespace skybolt {

namespace {
// The runtime reports 0 to 0.9 while it reads the scene, so 0.9 is a full bar.
constexpr float kReadProgress = 0.9f;
// The two forms of LoadLevel, told apart for the one operation that takes either.
constexpr void (LoadingManager::*kByIndex)(int) = &LoadingManager::LoadLevel;
constexpr void (LoadingManager::*kByName)(const std::string&) = &LoadingManager::LoadLevel;
}  // namespace

void LoadingManager::LoadLevel(const std::string& levelName) {
  asyncOperation = rt::SceneManager::LoadSceneAsync(levelName);
  StartRoutine(LoadSceneAsync());
}

void LoadingManager::LoadLevel(int levelNumber) {
  asyncOperation = rt::SceneManager::LoadSceneAsync(levelNumber);
  StartRoutine(LoadSceneAsync());
}

float LoadingManager::BarFill(float progress) { return std::clamp(progress / kReadProgress, 0.f, 1.f); }

rt::Routine LoadingManager::LoadSceneAsync() {
  SetActive(loadingPanel, true);
  while (asyncOperation && !asyncOperation->isDone()) {
    if (rt::Image* bar = loadingBar.Get()) bar->SetFillAmount(BarFill(asyncOperation->progress()));
    co_await rt::NextFrame{};
  }
}

void LoadingManager::Reflect(rt::Fields& f) {
  Behaviour::Reflect(f);
  f.Field("loadingBar", loadingBar);
  f.Field("loadingPanel", loadingPanel);
  // One name for both forms: a button's integer argument picks the build index,
  // a text argument the scene name.
  f.Operation("LoadLevel", kByIndex, kByName);
}

}  // namespace skybolt
