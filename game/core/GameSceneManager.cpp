#include "game/core/GameSceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Fields.h"

namespace skybolt {

bool GameSceneManager::GetTheScene(int sceneIndex) { return GetTheSceneIndex() == sceneIndex; }

bool GameSceneManager::GetTheScene(const std::string& sceneName) { return GetTheSceneName() == sceneName; }

std::string GameSceneManager::GetTheSceneName() { return rt::SceneManager::GetActiveScene().name; }

int GameSceneManager::GetTheSceneIndex() { return rt::SceneManager::GetActiveScene().buildIndex; }

void GameSceneManager::LoadTheScene(int sceneNumber) { rt::SceneManager::LoadScene(sceneNumber); }

void GameSceneManager::LoadTheScene(const std::string& sceneName) { rt::SceneManager::LoadScene(sceneName); }

void GameSceneManager::LoadNextScene() { LoadTheScene(GetTheSceneIndex() + 1); }

void GameSceneManager::LoadPreviousScene() { LoadTheScene(GetTheSceneIndex() - 1); }

void GameSceneManager::ReloadTheCurrentScene() { LoadTheScene(GetTheSceneIndex()); }

void GameSceneManager::ReflectStatics(rt::Fields& f) {
  auto readOnly = [](const char* name) {
    return [name](const std::string&) { rt::Warn("GameSceneManager.{} is a fixed scene name", name); };
  };
  f.Property<std::string>(
      "splashScene", [] { return splashScene; }, readOnly("splashScene"));
  f.Property<std::string>(
      "mainMenuScene", [] { return mainMenuScene; }, readOnly("mainMenuScene"));
  f.Property<std::string>(
      "gamePlayRandomScene", [] { return gamePlayRandomScene; }, readOnly("gamePlayRandomScene"));
  f.Property<std::string>(
      "gamePlayLevelScene", [] { return gamePlayLevelScene; }, readOnly("gamePlayLevelScene"));
}

}  // namespace skybolt
