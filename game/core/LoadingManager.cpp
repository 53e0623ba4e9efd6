#include "game/core/LoadingManager.h"

#include <algorithm>

#include "engine/data/Fields.h"
#include "engine/ui/Image.h"

namespace skybolt {

namespace {
// The runtime reports 0 to 0.9 while it reads the scene, so 0.9 is a full bar.
constexpr float kReadProgress = 0.9f;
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
  if (rt::GameObject* panel = loadingPanel.Get()) panel->SetActive(true);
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
  if (f.visitor().WantsOperations())
    f.visitor().VisitOperation(rt::Operation{"LoadLevel", rt::Operation::Signature::String,
                                             [](rt::Behaviour& b, const rt::OperationArg& arg) {
                                               auto& self = static_cast<LoadingManager&>(b);
                                               if (arg.kind == rt::OperationArg::Kind::Int)
                                                 self.LoadLevel(arg.intValue);
                                               else
                                                 self.LoadLevel(arg.stringValue);
                                             }});
}

}  // namespace skybolt
